#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace velmora::quvex {

// ASCII letters in lower case; ffmpeg's names and messages are ASCII.
inline std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace velmora::quvex

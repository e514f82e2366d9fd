#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Letter case of ASCII letters only: every other byte, those of UTF-8
// sequences included, stays as it is, whatever the locale.
char asciiLower(char c);
char asciiUpper(char c);
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

}  // namespace velmora::platform

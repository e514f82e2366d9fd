#include "catalogue/output_format.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace velmora::catalogue {

void resetFormat(OutputFormat& format) {
    format = OutputFormat{};
}

std::string formatLabel(const OutputFormat& format) {
    const std::string extension = format.extension != nullptr ? format.extension : "";
    if (format.description != nullptr) {
        return std::string(format.description) + " (*." + extension + ")";
    }
    return platform::asciiUpper(extension);
}

bool usesTheoraTool(const OutputFormat& format) {
    constexpr int kTheoraToolIds[] = {135, 145, 155};
    return std::ranges::find(kTheoraToolIds, format.id) != std::end(kTheoraToolIds);
}

}  // namespace velmora::catalogue

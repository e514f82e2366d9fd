#include "convert/job_status.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace velmora::convert {

std::string positionText(std::int64_t positionMs) {
    const std::int64_t position = std::max<std::int64_t>(positionMs, 0);
    const long long seconds = position / 1000;
    const long long millis = position % 1000;
    char text[64];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "[%02lld:%02lld:%02lld.%03lld]", seconds / 3600,
                      seconds % 3600 / 60, seconds % 60, millis);
    } else {
        std::snprintf(text, sizeof text, "[%02lld:%02lld.%03lld]", seconds / 60, seconds % 60,
                      millis);
    }
    return text;
}

std::string progressStatus(int percent, std::int64_t positionMs) {
    if (percent < 0) {
        return positionText(positionMs);
    }
    return std::to_string(percent) + "% " + positionText(positionMs);
}

bool isProgressStatus(std::string_view status) {
    if (status.starts_with('[')) {
        return true;
    }
    const auto digits = static_cast<std::size_t>(
        std::ranges::find_if_not(
            status, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) -
        status.begin());
    return digits > 0 && status.substr(digits).starts_with("% [");
}

std::string failureStatus(std::string_view lastLine, bool converterToolPresent) {
    std::string status(kConversionFailure);
    if (!converterToolPresent) {
        return status.append(kMissingToolReason);
    }
    while (!lastLine.empty() && (lastLine.back() == '\r' || lastLine.back() == '\n')) {
        lastLine.remove_suffix(1);
    }
    if (!lastLine.empty()) {
        status.append(" (").append(lastLine).append(")");
    }
    return status;
}

}  // namespace velmora::convert

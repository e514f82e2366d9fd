#include "inspect/progress_line.h"

#include <algorithm>
#include <cmath>

#include "app/leading_number.h"

namespace velmora::inspect {

namespace {

constexpr std::string_view kTimeField = "time=";
constexpr std::string_view kPositionField = "\"position\":";

// "time=" hours, minutes and seconds, then hundredths after the '.' that
// follows the seconds' ':', each only when present.
std::int64_t converterPosition(std::string_view time) {
    const std::int64_t position = app::clockSeconds(time) * 1'000;
    const std::size_t minutes = time.find(':');
    const std::size_t seconds =
        minutes == std::string_view::npos ? minutes : time.find(':', minutes + 1);
    const std::size_t hundredths =
        seconds == std::string_view::npos ? seconds : time.find('.', seconds + 1);
    if (hundredths == std::string_view::npos) {
        return position;
    }
    return position + std::int64_t{app::leadingInteger(time.substr(hundredths + 1))} * 10;
}

std::int64_t truncatedMilliseconds(double seconds) {
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(std::trunc(seconds * 1000.0), -kLimit, kLimit));
}

}  // namespace

ToolLine readToolLine(std::string_view line) {
    if (line.starts_with("frame=") || line.starts_with("size=")) {
        const std::size_t time = line.find(kTimeField);
        if (time == std::string_view::npos) {
            return {LineRole::Ignored};
        }
        return {LineRole::Progress, converterPosition(line.substr(time + kTimeField.size()))};
    }
    if (line.starts_with("{\"")) {
        const std::size_t position = line.find(kPositionField);
        if (position == std::string_view::npos) {
            return {LineRole::Ignored};
        }
        const double seconds = app::leadingDecimal(line.substr(position + kPositionField.size()));
        return {LineRole::Progress, truncatedMilliseconds(seconds)};
    }
    return {LineRole::Other};
}

int progressPercent(std::int64_t positionMs, std::uint32_t durationSeconds) {
    if (durationSeconds == 0) {
        return -1;
    }
    const std::int64_t divisor = std::int64_t{durationSeconds} * 10;
    return static_cast<int>(std::clamp<std::int64_t>(positionMs / divisor, 0, 100));
}

}  // namespace velmora::inspect

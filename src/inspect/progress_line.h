#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::inspect {

// What a line of a converting tool's output is to the progress monitor.
enum class LineRole {
    Progress,  // a progress line with a position
    Ignored,   // looks like a progress line but holds no position
    Other,     // anything else; the last non-empty one explains a failure
};

struct ToolLine {
    LineRole role = LineRole::Other;
    std::int64_t positionMs = 0;
};

// Reads a progress line of either tool: the converter's lines start with
// "frame=" or "size=" and hold "time=" hours:minutes:seconds.hundredths; the
// Theora tool's lines start with {" and hold "position": seconds.
ToolLine readToolLine(std::string_view line);

// The share of the job done, 0 to 100, or -1 when its duration is unknown (0).
int progressPercent(std::int64_t positionMs, std::uint32_t durationSeconds);

}  // namespace velmora::inspect

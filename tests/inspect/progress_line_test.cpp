#include "inspect/progress_line.h"

#include <gtest/gtest.h>

namespace velmora::inspect {
namespace {

struct Case {
    const char* line;
    std::uint32_t durationSeconds;
    LineRole role;
    std::int64_t positionMs;
    int percent;
};

TEST(ProgressLine, PositionsAndPercentages) {
    const Case cases[] = {
        {"frame=  100 fps=25 q=2.0 size=  100kB time=00:01:02.50 bitrate= 13.1kbits/s", 125,
         LineRole::Progress, 62500, 50},
        {"size=     512kB time=00:02:10.00 bitrate= 32.3kbits/s speed=41x", 125, LineRole::Progress,
         130000, 100},
        {"size=     512kB time=00:00:03.00 bitrate= 32.3kbits/s", 0, LineRole::Progress, 3000, -1},
        {"frame=    1 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A", 125,
         LineRole::Progress, 0, 0},
        {"frame=    1 time=01:00:00.00 bitrate=1", 7200, LineRole::Progress, 3600000, 50},
        {"{\"duration\": 120.0, \"position\": 30.25, \"audio_kbps\": 64}", 120, LineRole::Progress,
         30250, 25},
        {"{\"position\":   -2.5}", 120, LineRole::Progress, -2500, 0},
        {"{\"duration\": 120.0, \"remaining\": 3}", 120, LineRole::Ignored, 0, 0},
        {"frame=   10 fps=0.0 q=0.0 size=0kB", 125, LineRole::Ignored, 0, 0},
        {"video:79kB audio:0kB subtitle:0kB", 125, LineRole::Other, 0, 0},
        {" frame=    1 time=00:00:01.00", 125, LineRole::Other, 0, 0},
        {"{ \"position\": 3}", 125, LineRole::Other, 0, 0},
        {"", 125, LineRole::Other, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ToolLine read = readToolLine(c.line);
        EXPECT_EQ(read.role, c.role);
        if (c.role == LineRole::Progress) {
            EXPECT_EQ(read.positionMs, c.positionMs);
            EXPECT_EQ(progressPercent(read.positionMs, c.durationSeconds), c.percent);
        }
    }
}

TEST(ProgressLine, HugeNumbersNeitherOverflowNorWrap) {
    EXPECT_EQ(readToolLine("frame=1 time=99999999999:99999999999:99999999999.99").role,
              LineRole::Progress);
    EXPECT_EQ(readToolLine("{\"position\": 1" + std::string(400, '0') + "}").positionMs,
              9'000'000'000'000'000'000);
    // Long sources keep exact percentages where 32-bit arithmetic would wrap.
    EXPECT_EQ(progressPercent(std::int64_t{2'500'000} * 1000, 5'000'000), 50);
}

}  // namespace
}  // namespace velmora::inspect

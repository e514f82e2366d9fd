#include "convert/job_status.h"

#include <gtest/gtest.h>

namespace velmora::convert {
namespace {

TEST(JobStatus, ProgressTexts) {
    struct Case {
        int percent;
        std::int64_t positionMs;
        const char* status;
    };
    for (const Case& c :
         {Case{45, 12340, "45% [00:12.340]"}, Case{-1, 12340, "[00:12.340]"},
          Case{100, 3599999, "100% [59:59.999]"}, Case{7, 3600000, "7% [01:00:00.000]"},
          Case{-1, 360000000, "[100:00:00.000]"}, Case{0, -40, "0% [00:00.000]"}}) {
        EXPECT_EQ(progressStatus(c.percent, c.positionMs), c.status);
        EXPECT_TRUE(isProgressStatus(c.status)) << c.status;
    }
    for (const char* other : {"Initialize...", "clip.mp3", "Conversion failure (x)", "45%", "",
                              "Cancelled", "100 % [00:01.000]"}) {
        EXPECT_FALSE(isProgressStatus(other)) << other;
    }
}

TEST(JobStatus, FailureTexts) {
    EXPECT_EQ(failureStatus("", true), "Conversion failure");
    EXPECT_EQ(failureStatus("bad input", true), "Conversion failure (bad input)");
    EXPECT_EQ(failureStatus("bad input\r", true), "Conversion failure (bad input)");
    EXPECT_EQ(failureStatus("\r", true), "Conversion failure");
    EXPECT_EQ(failureStatus("bad input", false),
              "Conversion failure (Some files of the program are missing or corrupted. Please "
              "reinstall the program)");
}

}  // namespace
}  // namespace velmora::convert

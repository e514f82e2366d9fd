#include "convert/frame_geometry.h"

#include <gtest/gtest.h>

namespace velmora::convert {
namespace {

TEST(RoundUpEven, MakesOddNumbersEven) {
    EXPECT_EQ(roundUpEven(0), 0);
    EXPECT_EQ(roundUpEven(359), 360);
    EXPECT_EQ(roundUpEven(360), 360);
    EXPECT_EQ(roundUpEven(-3), -2);
    EXPECT_EQ(roundUpEven(-4), -4);
}

inspect::SourceItem source(int width, int height, double displayAspect = -1.0) {
    inspect::SourceItem item;
    item.width = width;
    item.height = height;
    item.displayAspect = displayAspect;
    return item;
}

TEST(SourceFrameGeometry, UnknownSizeLeavesTheSizeOpen) {
    const FrameGeometry geometry = sourceFrameGeometry(source(0, 480), "16:9");
    EXPECT_FALSE(geometry.sized);
    EXPECT_EQ(geometry.sizeArgs, "");
    EXPECT_EQ(geometry.scaleWidth, 0);
    EXPECT_EQ(geometry.displayHeight, 0);
}

TEST(SourceFrameGeometry, WidensByTheAspectTextOrTheDisplayAspect) {
    struct Case {
        const char* aspect;
        double displayAspect;
        int width;
    };
    const Case cases[] = {
        {"", 16.0 / 9, 854},     // the source's display aspect
        {"4:3", 16.0 / 9, 640},  // the text wins
        {"1.5", -1.0, 720},      // a single number
        {"0:9", 16.0 / 9, 854},  // no ratio from the text
        {"0", 16.0 / 9, 720},    // a ratio of 0 keeps the size
        {"", 1.5, 720},          // square pixels already
        {"1e-300", -1.0, 480},   // read as 1, the exponent ignored
    };
    for (const Case& c : cases) {
        const FrameGeometry geometry =
            sourceFrameGeometry(source(720, 480, c.displayAspect), c.aspect);
        EXPECT_TRUE(geometry.sized);
        EXPECT_EQ(geometry.scaleWidth, c.width) << c.aspect << " " << c.displayAspect;
        EXPECT_EQ(geometry.displayWidth, c.width);
        EXPECT_EQ(geometry.sizeArgs, "-s " + std::to_string(c.width) + "x480 ");
    }
}

TEST(ComputeFrameGeometry, ExtremeAspectTextsStayInRange) {
    catalogue::OutputFormat format;
    format.videoWidth = 640;
    format.videoHeight = 480;
    format.videoKeepAspect = 1;
    for (const char* aspect : {"0.0000000001", "99999999999999", "0.011:99999999999"}) {
        format.videoAspect = aspect;
        const FrameGeometry geometry = computeFrameGeometry(format, source(1280, 720), true);
        EXPECT_GE(geometry.scaleWidth, 0) << aspect;
        EXPECT_GE(geometry.scaleHeight, 0) << aspect;
        EXPECT_LE(geometry.scaleWidth, 640) << aspect;
        EXPECT_LE(geometry.scaleHeight, 480) << aspect;
    }
}

}  // namespace
}  // namespace velmora::convert

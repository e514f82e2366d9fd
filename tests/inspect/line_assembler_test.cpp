#include "inspect/line_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::inspect {
namespace {

std::vector<std::string> linesOf(const std::vector<std::string>& blocks) {
    LineAssembler assembler;
    std::vector<std::string> lines;
    for (const std::string& block : blocks) {
        assembler.feed(block, [&](std::string_view line) { lines.emplace_back(line); });
    }
    return lines;
}

struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> lines;
};

class LineAssemblerCases : public ::testing::TestWithParam<Case> {};

TEST_P(LineAssemblerCases, CutsLinesAtRunsOfLineEnds) {
    EXPECT_EQ(linesOf(GetParam().blocks), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, LineAssemblerCases,
    ::testing::Values(Case{"LineFeeds", {"first\nsecond\n"}, {"first", "second"}},
                      Case{"CarriageReturnsOnly", {"frame=1\rframe=2\r"}, {"frame=1", "frame=2"}},
                      Case{"CarriageReturnLineFeedKeepsTheReturn",
                           {"reason\r\nmore\r\n"},
                           {"reason\r", "more\r"}},
                      Case{"ARunOfEndsMakesNoEmptyLines", {"a\n\n\r\nb\n"}, {"a\n\n\r", "b"}},
                      Case{"ALineSplitAcrossReadsComesOnceWhole",
                           {"fra", "me=1 ti", "me=00:00:01.00\rnext\n"},
                           {"frame=1 time=00:00:01.00", "next"}},
                      Case{"AnUnfinishedLastLineIsNeverHandedOut", {"done\nhalf"}, {"done"}},
                      Case{"ARunSplitAcrossReadsEndsAnEmptyLine", {"x\r", "\ny\n"}, {"x", "", "y"}},
                      Case{"NothingAtAll", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineAssembler, ALineLongerThanAReadComesWhole) {
    const std::string longLine(120000, 'a');
    std::vector<std::string> blocks;
    const std::string output = longLine + "\nshort\n";
    for (std::size_t at = 0; at < output.size(); at += 51196) {
        blocks.push_back(output.substr(at, 51196));
    }
    EXPECT_EQ(linesOf(blocks), (std::vector<std::string>{longLine, "short"}));
}

TEST(LineAssembler, ALineThatNeverEndsIsCutAtOneMebibyte) {
    const std::string block(51196, 'z');
    std::vector<std::string> blocks(64, block);
    blocks.push_back("\nafter\n");
    const std::vector<std::string> lines = linesOf(blocks);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(1 << 20, 'z'));
    EXPECT_EQ(lines[1], "after");
}

}  // namespace
}  // namespace velmora::inspect

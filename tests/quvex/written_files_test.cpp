#include "written_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "quvex_test_support.h"
#include "support/temp_folder.h"

namespace velmora::quvex {
namespace {

using test::readFile;
using test::writeFile;
using testing::UnorderedElementsAre;

class WrittenFilesTest : public testing::Test {
  protected:
    std::string file(std::string_view name) const { return folder_ / name; }
    bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

    test::TempFolder folder_;
};

TEST_F(WrittenFilesTest, RemovesAnOutputTheRunCreated) {
    const WrittenFiles written({file("out.mp4")}, {file("in.mp4")});
    writeFile(file("out.mp4"), "header only");
    EXPECT_THAT(written.removeWritten(), UnorderedElementsAre(file("out.mp4")));
    EXPECT_FALSE(exists("out.mp4"));
}

TEST_F(WrittenFilesTest, KeepsAnOutputTheRunLeftAlone) {
    writeFile(file("out.mp4"), "an earlier conversion");
    const WrittenFiles written({file("out.mp4")}, {});
    EXPECT_THAT(written.removeWritten(), testing::IsEmpty());
    EXPECT_EQ(readFile(file("out.mp4")), "an earlier conversion");
}

// Overwriting has already destroyed the earlier file; what stands there now is
// this run's broken output, which would otherwise pass for a result.
TEST_F(WrittenFilesTest, RemovesAnOutputTheRunOverwrote) {
    writeFile(file("out.mp4"), "an earlier conversion");
    const WrittenFiles written({file("out.mp4")}, {});
    writeFile(file("out.mp4"), "");
    EXPECT_THAT(written.removeWritten(), UnorderedElementsAre(file("out.mp4")));
}

TEST_F(WrittenFilesTest, NeverRemovesAnInputWhateverItsName) {
    writeFile(file("in.mp4"), "source");
    std::filesystem::create_hard_link(file("in.mp4"), file("same.mp4"));
    const WrittenFiles written({file("in.mp4"), file("same.mp4")}, {file("in.mp4")});
    writeFile(file("same.mp4"), "truncated");
    EXPECT_THAT(written.removeWritten(), testing::IsEmpty());
    EXPECT_TRUE(exists("in.mp4"));
    EXPECT_TRUE(exists("same.mp4"));
}

TEST_F(WrittenFilesTest, RemovesTheNumberedFilesThePatternNamesThatTheRunWrote) {
    writeFile(file("shot_0007.png"), "an earlier picture");
    writeFile(file("shot_0001.txt"), "unrelated");
    writeFile(file("other_0001.png"), "unrelated");
    std::filesystem::create_directory(file("shot_0003.png"));
    const WrittenFiles written({file("shot_%04d.png")}, {});
    writeFile(file("shot_0001.png"), "new");
    writeFile(file("shot_0002.png"), "new");
    writeFile(file("shot_12345.png"), "new");
    EXPECT_THAT(
        written.removeWritten(),
        UnorderedElementsAre(file("shot_0001.png"), file("shot_0002.png"), file("shot_12345.png")));
    EXPECT_TRUE(exists("shot_0007.png"));
    EXPECT_TRUE(exists("shot_0001.txt"));
    EXPECT_TRUE(exists("other_0001.png"));
    EXPECT_TRUE(exists("shot_0003.png"));
}

TEST_F(WrittenFilesTest, APercentSignWrittenTwiceIsPartOfTheName) {
    const WrittenFiles written({file("100%%_%d.png")}, {});
    writeFile(file("100%_1.png"), "new");
    writeFile(file("100%_2.png"), "new");
    EXPECT_THAT(written.removeWritten(),
                UnorderedElementsAre(file("100%_1.png"), file("100%_2.png")));
}

TEST_F(WrittenFilesTest, NeverRemovesALinkOrWhatIsNoFile) {
    writeFile(file("target.mp4"), "elsewhere");
    const WrittenFiles written({file("link.mp4"), "-", "pipe:1", "/dev/null"}, {});
    std::filesystem::create_symlink(file("target.mp4"), file("link.mp4"));
    EXPECT_THAT(written.removeWritten(), testing::IsEmpty());
    EXPECT_TRUE(exists("target.mp4"));
}

}  // namespace
}  // namespace velmora::quvex

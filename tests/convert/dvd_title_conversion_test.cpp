#include <gtest/gtest.h>

#include "convert/dvd_adding.h"
#include "convert/real_conversion.h"
#include "convert/run_fixture.h"
#include "convert/source_loading.h"
#include "support/dvd_media.h"
#include "support/scoped_environment.h"

namespace velmora::convert {
namespace {

// DVD titles of hand-laid parts, loaded by the program's loader and
// converted by the real converter tool.
class DvdTitleConversion : public RunFixture {
  protected:
    DvdTitleConversion() : launcher(settings, app::toolPaths(VELMORA_BIN_DIR), list) {
        std::filesystem::create_directories(temporary);
        environment.set("TMPDIR", temporary);
        makeRun(launcher, loadSource);
    }

    void addDisc() {
        const inspect::SourceContext context{real_media::kConverterTool, VELMORA_BIN_DIR};
        ASSERT_TRUE(addDvd(folder / "disc/", list, context, frontEnd).foundVideo);
    }

    const std::string temporary = folder / "tmp";
    test::ScopedEnvironment environment;
    RecordingLauncher launcher;
};

TEST_F(DvdTitleConversion, ATitleConvertsWholeAndItsCopyLivesUntilItsRowGoes) {
    // The whole stream in two parts: the first alone is half of it.
    const std::size_t packs = test::dvdStreamPacks();
    test::layTitleSet(folder / "disc/VIDEO_TS", 1, {513, packs - 513});
    test::layTitleSet(folder / "disc/VIDEO_TS", 2, {513});
    addDisc();
    ASSERT_EQ(list.size(), 2u);

    list.setSelected(0, true);
    ASSERT_TRUE(run->startConversion(true, false, format(1160)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(status(0), "DVD_Title_1.mp3");
    const inspect::SourceItem& title = list.item(0);
    EXPECT_TRUE(title.loaded);
    const double whole = real_media::probeFile(test::dvdProgramStream()).duration;
    EXPECT_NEAR(real_media::probeFile(title.outputPath).duration, whole, 0.2);
    EXPECT_EQ(test::entryNames(temporary).size(), 1u);

    // Converted again, the copy is used as it is.
    const std::string copy = title.tempPath;
    ASSERT_TRUE(run->startConversion(true, false, format(1160)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(list.item(0).tempPath, copy);

    list.removeRow(0);
    EXPECT_TRUE(test::entryNames(temporary).empty());
}

TEST_F(DvdTitleConversion, ATitleThatCannotBeLoadedShowsWhyAndIsNotConverted) {
    test::layTitleSet(folder / "disc/VIDEO_TS", 1, {513});
    addDisc();
    std::filesystem::remove(folder / "disc/VIDEO_TS/VTS_01_1.VOB");
    EXPECT_FALSE(run->startConversion(false, false, format(1160)));
    EXPECT_FALSE(run->running());
    EXPECT_EQ(status(0), "Error: Failed to load from DVD");
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(test::entryNames(temporary).empty());
}

}  // namespace
}  // namespace velmora::convert

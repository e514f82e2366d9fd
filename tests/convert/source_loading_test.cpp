#include "convert/source_loading.h"

#include <gtest/gtest.h>

#include "app/path_helpers.h"
#include "convert/run_fixture.h"
#include "platform/cd/cd_track_path.h"
#include "support/cd_image.h"
#include "support/scoped_environment.h"

namespace velmora::convert {
namespace {

// Sources named *.cda need loading; the loader decodes them into a ".wav"
// beside them unless the name says otherwise.
class LoadingPass : public RunFixture {
  protected:
    LoadingPass()
        : launcher(settings, test::writeScript(folder / "tool", "echo ok > \"$1\""), list) {
        makeRun(launcher, [this](inspect::SourceItem& item, app::ProgressWindow& window,
                                 std::string& error) { return load(item, window, error); });
    }

    std::size_t addTrack(const std::string& name) {
        const std::size_t row = addSource(name);
        list.item(row).needsLoading = true;
        return row;
    }

    bool load(inspect::SourceItem& item, app::ProgressWindow& window, std::string& error) {
        loads.push_back(app::fileNamePart(item.path));
        if (item.path.ends_with("unreadable.cda")) {
            error = "The track cannot be read";
            return false;
        }
        if (item.path.ends_with("cancel.cda")) {
            static_cast<app::HeadlessProgressWindow&>(window).requestCancel();
            error = "Cancelled while reading the track";
            return false;
        }
        item.tempPath = test::writeFile(item.path + ".wav", "decoded");
        return true;
    }

    ScriptLauncher launcher;
    std::vector<std::string> loads;
};

TEST_F(LoadingPass, LoadsWhatNeedsItAndConvertsOnlyWhatLoaded) {
    addTrack("track1.cda");
    addSource("clip.mp4");
    addTrack("unreadable.cda");

    ASSERT_TRUE(run->startConversion(false, false, format(1160)));
    EXPECT_EQ(frontEnd.progressWindowsOpened, 1);
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(loads, (std::vector<std::string>{"track1.cda", "unreadable.cda"}));
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1}));
    EXPECT_EQ(status(0), "track1.mp3");
    EXPECT_EQ(status(2), "Error: The track cannot be read");
    EXPECT_TRUE(list.item(0).loaded);

    // A loaded source is loaded again only when its file has gone.
    loads.clear();
    ASSERT_TRUE(run->startConversion(false, false, format(1160)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(loads, (std::vector<std::string>{"unreadable.cda"}));
    std::filesystem::remove(list.item(0).tempPath);
    loads.clear();
    ASSERT_TRUE(run->startConversion(false, false, format(1160)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(loads, (std::vector<std::string>{"track1.cda", "unreadable.cda"}));
}

TEST_F(LoadingPass, CancelledLoadingStartsNoRun) {
    addTrack("cancel.cda");
    addTrack("track2.cda");
    EXPECT_FALSE(run->startConversion(false, false, format(1160)));
    EXPECT_EQ(frontEnd.progress, nullptr);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_EQ(loads, (std::vector<std::string>{"cancel.cda"}));
    EXPECT_EQ(status(0), "Cancelled while reading the track");
    EXPECT_EQ(status(1), "");
}

TEST_F(LoadingPass, WithoutAReaderTheSourceShowsWhyAndIsLeftOut) {
    addTrack("track1.cda");
    addSource("clip.mp4");
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(1160)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(status(0), "Error: The program has no reader for this source");
    EXPECT_EQ(status(1), "clip.mp3");
}

// The program's loader decodes what it reads itself into a temporary WAV
// file and leaves every other kind to the loaders that know it.
TEST(LoadSource, DecodesTheKindsTheProgramReadsItself) {
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    environment.set("TMPDIR", folder.path());
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{75}});
    app::HeadlessProgressWindow window;
    std::string errorText;

    inspect::SourceItem track;
    track.kind = inspect::SourceKind::CdTrack;
    track.path = platform::cd::cdTrackPath(image.cuePath, 1);
    ASSERT_TRUE(loadSource(track, window, errorText)) << errorText;
    EXPECT_EQ(test::readFile(track.tempPath).substr(44), image.trackBytes[0]);

    const struct {
        inspect::SourceKind kind;
        const char* error;
    } refused[] = {
        {inspect::SourceKind::AiffFile, "Failed to open file"},
        {inspect::SourceKind::VoiceFile, "Failed to open file"},
        {inspect::SourceKind::DvdTitle, "Failed to load from DVD"},
        {inspect::SourceKind::File, "The program has no reader for this source"},
    };
    for (const auto& c : refused) {
        inspect::SourceItem item;
        item.kind = c.kind;
        item.path = image.cuePath;
        EXPECT_FALSE(loadSource(item, window, errorText));
        EXPECT_EQ(errorText, c.error);
        EXPECT_EQ(item.tempPath, "");
    }
}

}  // namespace
}  // namespace velmora::convert

#include <gtest/gtest.h>

#include <filesystem>

#include "app/path_helpers.h"
#include "convert/run_fixture.h"
#include "inspect/add_source.h"
#include "platform/helper_process.h"
#include "settings/custom_format_group.h"
#include "support/system_ffmpeg.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

const std::string kConverterTool = std::string(VELMORA_BIN_DIR) + "quvex";

// Runs with the real converter tool on media made by ffmpeg's generators.
class RealConversion : public RunFixture {
  protected:
    static void SetUpTestSuite() {
        media_ = std::make_unique<test::TempFolder>();
        const platform::HelperResult made = test::runSystemFfmpeg(
            {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25", "-f",
             "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-c:v", "mpeg4", "-c:a", "aac",
             "-shortest", *media_ / "clip.mp4"});
        ASSERT_EQ(made.status, 0) << made.output;
    }
    static void TearDownTestSuite() { media_.reset(); }

    // Lists a copy of the clip under the name, probed by the converter tool.
    void addClip(const std::string& name) {
        fs::copy_file(*media_ / "clip.mp4", folder / name);
        const inspect::SourceContext context{kConverterTool, VELMORA_BIN_DIR};
        ASSERT_EQ(inspect::addSource(list, folder / name, context).status,
                  inspect::AddResult::Status::Added);
    }

    static bool converted(const inspect::SourceItem& item) {
        return app::fileSize64(item.outputPath).value_or(0) > 0;
    }

    static std::unique_ptr<test::TempFolder> media_;
};

std::unique_ptr<test::TempFolder> RealConversion::media_;

TEST_F(RealConversion, ConvertAllRunsTwoAtATimeInListOrderUntilTheBarIsFull) {
    const std::vector<std::string> names{"one.mp4", "two.mp4", "three.mp4", "four.mp4", "five.mp4"};
    for (const std::string& name : names) {
        addClip(name);
    }
    RecordingLauncher launcher(settings, app::toolPaths(VELMORA_BIN_DIR), list);
    makeRun(launcher);

    ASSERT_TRUE(run->startConversion(false, false, format(110)));
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1}));
    EXPECT_EQ(frontEnd.progress->title, "Converting 5 file(s) to MP4...");
    EXPECT_EQ(frontEnd.progress->high, frontEnd.barWidth);
    EXPECT_FALSE(frontEnd.mainWindowEnabled);
    for (std::size_t row = 2; row < names.size(); ++row) {
        EXPECT_EQ(status(row), "");
    }

    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(launcher.mostAtOnce, 2);
    for (std::size_t row = 0; row < names.size(); ++row) {
        const inspect::SourceItem& item = list.item(row);
        EXPECT_TRUE(converted(item)) << status(row);
        EXPECT_EQ(status(row), fs::path(names[row]).filename().string());
        EXPECT_EQ(item.outputPath, output(names[row]));
    }
    EXPECT_EQ(frontEnd.progress->position, frontEnd.barWidth);
    EXPECT_EQ(frontEnd.progress->percent, "100%");
    EXPECT_TRUE(frontEnd.progress->closed);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_EQ(run->summary().succeeded, 5u);
}

TEST_F(RealConversion, CustomGroupAddsAndConvertsOneRowPerFormatBelowEachSelectedRow) {
    for (const char* name : {"first.mp4", "second.mp4", "third.mp4"}) {
        addClip(name);
    }
    list.setSelected(0, true);
    list.setSelected(2, true);
    settings::CustomFormatGroup group{"Audio set", {1160, 1200, 1090}};
    catalogue::OutputFormat entry = settings::groupFormatEntry(group, 0);
    RecordingLauncher launcher(settings, app::toolPaths(VELMORA_BIN_DIR), list);
    makeRun(launcher);

    ASSERT_TRUE(run->startConversion(true, false, &entry));
    EXPECT_EQ(frontEnd.progress->title, "Converting 6 file(s) to Audio set...");
    ASSERT_TRUE(runUntilOver());

    const std::vector<std::string> labels{"first.mp4",  "   to MP3",  "   to WAV",
                                          "   to FLAC", "second.mp4", "third.mp4",
                                          "   to MP3",  "   to WAV",  "   to FLAC"};
    ASSERT_EQ(list.size(), labels.size());
    for (std::size_t row = 0; row < labels.size(); ++row) {
        EXPECT_EQ(list.cell(row, inspect::Column::File), labels[row]);
        const inspect::SourceItem& item = list.item(row);
        if (item.isGroupRow) {
            EXPECT_TRUE(list.row(row).selected);
            EXPECT_TRUE(converted(item)) << row << ": " << status(row);
            EXPECT_EQ(status(row), app::fileNamePart(item.outputPath));
        } else {
            EXPECT_EQ(status(row), "") << "a source row of the group was converted";
            EXPECT_TRUE(item.outputPath.empty());
        }
    }
    for (const char* file :
         {"first.mp3", "first.wav", "first.flac", "third.mp3", "third.wav", "third.flac"}) {
        EXPECT_TRUE(app::isExistingFile(output(file))) << file;
    }
    EXPECT_FALSE(app::pathExists(output("second.mp3")));

    // The next conversion removes the rows the group added.
    ASSERT_TRUE(run->startConversion(false, false, format(1200)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(run->summary().succeeded, 3u);
}

}  // namespace
}  // namespace velmora::convert

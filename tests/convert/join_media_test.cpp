#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/path_helpers.h"
#include "convert/dvd_adding.h"
#include "convert/real_conversion.h"
#include "convert/run_fixture.h"
#include "convert/source_loading.h"
#include "inspect/add_source.h"
#include "platform/cd/cd_track_path.h"
#include "support/cd_image.h"
#include "support/dvd_media.h"
#include "support/scoped_environment.h"
#include "support/sndfile_media.h"
#include "support/system_ffmpeg.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

constexpr int kMp4 = 110;

// One second of picture and sound, made once per build.
struct Clip {
    const char* name;
    std::vector<std::string> arguments;
};

const Clip kWide{
    "join-wide.mp4",
    {"-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25", "-f", "lavfi", "-i",
     "sine=duration=1:sample_rate=44100", "-ac", "2", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"}};
const Clip kSmall{"join-small.avi",
                  {"-f", "lavfi", "-i", "testsrc=duration=1:size=176x144:rate=15", "-f", "lavfi",
                   "-i", "sine=duration=1:sample_rate=22050", "-ac", "1", "-c:v", "mjpeg", "-c:a",
                   "pcm_s16le", "-shortest"}};
const Clip kSquare{"join-square.mpg",
                   {"-f", "lavfi", "-i", "testsrc=duration=1:size=240x240:rate=30", "-f", "lavfi",
                    "-i", "sine=duration=1:sample_rate=48000", "-ac", "2", "-c:v", "mpeg2video",
                    "-c:a", "mp2", "-shortest"}};

// The program's own launcher, keeping every command line it built; when the
// joining job starts it reads the list and probes the files it names, which
// exist only until the run ends.
class ObservingLauncher : public ToolJobLauncher {
  public:
    ObservingLauncher(settings::Settings& settings, std::string converterToolPath)
        : ToolJobLauncher(settings,
                          {std::move(converterToolPath), std::string(VELMORA_BIN_DIR) + "thcvt"}) {}

    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override {
        std::optional<platform::CommandLine> command = ToolJobLauncher::buildCommand(job, format);
        commands.push_back(command ? command->text() : "");
        if (job.kind == inspect::SourceKind::JoinList) {
            listText = test::readFile(job.path);
            std::istringstream lines(listText);
            for (std::string line; std::getline(lines, line);) {
                const std::string path = line.substr(6, line.size() - 7);  // file '...'
                listed.push_back(real_media::probeFile(path));
            }
        }
        return command;
    }

    std::vector<std::string> commands;  // in start order, the joining job's last
    std::string listText;
    std::vector<real_media::ProbedFile> listed;
};

class JoinMedia : public RunFixture {
  protected:
    JoinMedia() {
        fs::create_directories(folder / "tmp");
        environment.set("TMPDIR", folder / "tmp");
        frontEnd.saveDialog.answer = joined();
    }

    std::string joined() const { return folder / "joined.mp4"; }

    // Lists a copy of the clip under the name, probed by the converter tool.
    void addClip(const Clip& clip, const std::string& name) {
        addFile(test::copyOf(test::generatedMedia(clip.name, clip.arguments), folder / name));
    }

    // Lists the file as Add Files does: probed, or read by the program itself.
    void addFile(const std::string& path) {
        ASSERT_EQ(inspect::addSource(list, path, context).status,
                  inspect::AddResult::Status::Added);
    }

    void join() {
        makeRun(launcher, loadSource);
        ASSERT_TRUE(run->startConversion(false, true, format(kMp4)));
        ASSERT_TRUE(runUntilOver());
    }

    // What the run may leave besides the joined file.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> files = test::entryNames(folder / "out");
        for (const std::string& name : test::entryNames(folder / "tmp")) {
            files.push_back("tmp/" + name);
        }
        return files;
    }

    const inspect::SourceContext context{real_media::kConverterTool, VELMORA_BIN_DIR};
    test::ScopedEnvironment environment;
    ObservingLauncher launcher{settings, real_media::kConverterTool};
};

TEST_F(JoinMedia, ClipsOfEveryKindAreNormalisedAndJoinedIntoOneFile) {
    addClip(kWide, "wide.mp4");
    addClip(kSmall, "small.avi");
    addClip(kSquare, "square.mpg");
    join();

    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), "joined.mp4");
    }
    ASSERT_EQ(launcher.listed.size(), 3u) << launcher.listText;
    for (const real_media::ProbedFile& normalized : launcher.listed) {
        EXPECT_EQ(normalized.container, "mpegts");
        EXPECT_EQ(normalized.videoCodecs, std::vector<std::string>{"mpeg4"});
        EXPECT_EQ(normalized.widths, std::vector<int>{320});
        EXPECT_EQ(normalized.heights, std::vector<int>{240});
        EXPECT_EQ(normalized.frameRates, std::vector<std::string>{"30/1"});
        EXPECT_EQ(normalized.audioCodecs, std::vector<std::string>{"ac3"});
        EXPECT_EQ(normalized.sampleRates, std::vector<int>{48000});
    }
    const real_media::ProbedFile result = real_media::probeFile(joined());
    EXPECT_EQ(result.videoCodecs, std::vector<std::string>{"mpeg4"});
    EXPECT_EQ(result.widths, std::vector<int>{320});
    EXPECT_EQ(result.heights, std::vector<int>{240});
    EXPECT_EQ(result.audioCodecs, std::vector<std::string>{"aac"});
    EXPECT_EQ(result.sampleRates, std::vector<int>{48000});
    EXPECT_NEAR(result.duration, 3.0, 0.25);
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
}

// A DVD title and sources the program decodes itself (a CD track, an AIFF-C
// file) join with a film: every normalised file holds a picture and a sound,
// black or silent where its source has none, so that the concat input keeps
// each source whole and in its place.
TEST_F(JoinMedia, DvdTitlesCdTracksAndSoundFilesJoinWithFilms) {
    test::layTitleSet(folder / "disc/VIDEO_TS", 1, {test::dvdStreamPacks()});
    ASSERT_TRUE(addDvd(folder / "disc/", list, context, frontEnd).foundVideo);
    addClip(kWide, "wide.mp4");
    addFile(test::copyOf(test::sndfileDwvw(16).aifc, folder / "music.aifc"));
    const test::CdImage image = test::makeCdImage(folder.path(), "cd", {{75 * 2}});
    addFile(platform::cd::cdTrackPath(image.cuePath, 1));
    ASSERT_EQ(list.size(), 4u);
    join();

    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(status(row), "joined.mp4") << row;
    }
    ASSERT_EQ(launcher.listed.size(), 4u) << launcher.listText;
    for (const real_media::ProbedFile& normalized : launcher.listed) {
        EXPECT_EQ(normalized.videoCodecs, std::vector<std::string>{"mpeg4"});
        EXPECT_EQ(normalized.audioCodecs, std::vector<std::string>{"ac3"});
    }
    const double title = real_media::probeFile(test::dvdProgramStream()).duration;
    const real_media::ProbedFile result = real_media::probeFile(joined());
    EXPECT_EQ(result.videoCodecs, std::vector<std::string>{"mpeg4"});
    EXPECT_EQ(result.audioCodecs, std::vector<std::string>{"aac"});
    EXPECT_NEAR(result.duration, title + 1.0 + 0.8 + 2.0, 0.4);
    EXPECT_TRUE(test::entryNames(folder / "out").empty());

    // The copies of the loaded sources go with their rows.
    while (!list.empty()) {
        list.removeRow(0);
    }
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
}

TEST_F(JoinMedia, LikeClipsJoinAsTheyAreWithoutNormalising) {
    addClip(kWide, "first.mp4");
    addClip(kWide, "it's the second.mp4");
    settings.normalizeFile = 0;
    join();

    EXPECT_EQ(status(0), "joined.mp4");
    EXPECT_EQ(status(1), "joined.mp4");
    EXPECT_EQ(launcher.commands.size(), 1u);
    const real_media::ProbedFile result = real_media::probeFile(joined());
    EXPECT_EQ(result.widths, std::vector<int>{320});
    EXPECT_EQ(result.audioCodecs, std::vector<std::string>{"aac"});
    EXPECT_NEAR(result.duration, 2.0, 0.25);
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(JoinMedia, ASourceThatFailsToNormaliseIsLeftOutOfTheJoin) {
    addClip(kWide, "first.mp4");
    addClip(kSmall, "broken.avi");
    addClip(kSquare, "third.mpg");
    test::writeFile(folder / "broken.avi", "no longer a film");
    join();

    EXPECT_EQ(status(0), "joined.mp4");
    EXPECT_TRUE(status(1).starts_with("Conversion failure (")) << status(1);
    EXPECT_EQ(status(2), "joined.mp4");
    EXPECT_EQ(list.item(1).outputPath, "");
    EXPECT_EQ(launcher.listed.size(), 2u);
    EXPECT_NEAR(real_media::probeFile(joined()).duration, 2.0, 0.25);
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(JoinMedia, CroppingIsAppliedOnceToTheJoinNotToTheNormalisedFiles) {
    addClip(kWide, "first.mp4");
    addClip(kWide, "second.mp4");
    settings.cropPictures = 1;
    settings.cropLeft = 40;
    settings.cropSameAsLeft = 1;
    settings.cropSameAsTop = 1;
    join();

    ASSERT_EQ(launcher.commands.size(), 3u);
    EXPECT_EQ(launcher.commands[0].find("crop="), std::string::npos) << launcher.commands[0];
    EXPECT_EQ(launcher.commands[1].find("crop="), std::string::npos) << launcher.commands[1];
    EXPECT_NE(launcher.commands[2].find("crop=in_w-80:in_h-0:40:0"), std::string::npos)
        << launcher.commands[2];
    for (const real_media::ProbedFile& normalized : launcher.listed) {
        EXPECT_EQ(normalized.widths, std::vector<int>{320});
    }
    EXPECT_EQ(real_media::probeFile(joined()).widths, std::vector<int>{240});
    EXPECT_EQ(settings.cropPictures, 1);
}

}  // namespace
}  // namespace velmora::convert

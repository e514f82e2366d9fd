#include "inspect/decode_to_wav.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/headless_progress_window.h"
#include "app/message_pump.h"
#include "inspect/aiff_dwvw_reader.h"
#include "platform/cd/cd_track_path.h"
#include "support/cd_image.h"
#include "support/dwvw_file.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

namespace velmora::inspect {
namespace {

class DecodeToWav : public ::testing::Test {
  protected:
    DecodeToWav() {
        std::filesystem::create_directory(temporary);
        environment.set("TMPDIR", temporary);
    }
    ~DecodeToWav() override { app::setMessagePump(nullptr); }

    SourceItem cdTrack(const std::string& disc, int track) {
        SourceItem item;
        item.kind = SourceKind::CdTrack;
        item.path = platform::cd::cdTrackPath(disc, track);
        return item;
    }

    test::TempFolder folder;
    const std::string temporary = folder / "tmp";
    test::ScopedEnvironment environment;
    app::HeadlessProgressWindow window{250};
    std::string errorText;
};

// Ten seconds of CD audio: 1,764,000 bytes of samples behind the header.
TEST_F(DecodeToWav, TurnsTenSecondsOfCdAudioIntoAWavFile) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{750}});
    SourceItem item = cdTrack(image.cuePath, 1);
    item.tempPath = "stale";
    ASSERT_TRUE(decodeToWav(item, window, errorText)) << errorText;

    EXPECT_TRUE(item.tempPath.starts_with(temporary + "/"));
    EXPECT_TRUE(item.tempPath.ends_with(".wav"));
    const std::string file = test::readFile(item.tempPath);
    ASSERT_EQ(file.size(), 1764044u);
    EXPECT_EQ(test::littleEndian32(file, 4), 1764036u);
    EXPECT_EQ(test::littleEndian32(file, 24), 44100u);
    EXPECT_EQ(test::littleEndian32(file, 40), 1764000u);
    EXPECT_EQ(file.substr(44), image.trackBytes[0]);

    EXPECT_EQ(window.status(), "Loading Track01.cda...");
    EXPECT_EQ(window.percent(), "100%");
    EXPECT_EQ(window.high(), 250);
    EXPECT_EQ(window.position(), 250);
}

// The percentage label changes only when the number grows, one step at a
// time through a long track.
TEST_F(DecodeToWav, ShowsEveryPercentOnce) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{750}});
    SourceItem item = cdTrack(image.cuePath, 1);
    std::vector<std::string> shown;
    app::setMessagePump([&] {
        if (shown.empty() || shown.back() != window.percent()) {
            shown.push_back(window.percent());
        }
    });
    ASSERT_TRUE(decodeToWav(item, window, errorText));
    ASSERT_EQ(shown.size(), 101u);
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[1], "1%");
    EXPECT_EQ(shown[100], "100%");
}

TEST_F(DecodeToWav, WritesMonoForAMonoSource) {
    test::AifcFile aifc;
    aifc.sampleBits = 8;
    aifc.sampleFrames = 3;
    aifc.rate = test::extendedRate(11025);
    aifc.sound = test::dwvwEncode({1, 2, 3}, 8);
    SourceItem item;
    item.kind = SourceKind::AiffFile;
    item.path = test::writeFile(folder / "voice.aifc", test::aifcBytes(aifc));
    ASSERT_TRUE(decodeToWav(item, window, errorText)) << errorText;
    const std::string file = test::readFile(item.tempPath);
    EXPECT_EQ(file[22], 1);
    EXPECT_EQ(test::littleEndian32(file, 24), 11025u);
    EXPECT_EQ(test::samples16(test::wavData(item.tempPath)),
              (std::vector<std::int16_t>{256, 512, 768}));
}

TEST_F(DecodeToWav, CancelLeavesNoFile) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{750}});
    SourceItem item = cdTrack(image.cuePath, 1);
    int pumps = 0;
    app::setMessagePump([&] {
        if (++pumps == 20) {
            window.requestCancel();
        }
    });
    EXPECT_FALSE(decodeToWav(item, window, errorText));
    EXPECT_EQ(errorText, "Cancelled");
    EXPECT_EQ(item.tempPath, "");
    EXPECT_TRUE(test::entryNames(temporary).empty());
}

// A disc that cannot be read to the track's end (a scratch; here the image
// cut short while it is read) fails the pass instead of giving a short file.
TEST_F(DecodeToWav, FailsWhenTheDiscCannotBeReadToTheEnd) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{750}});
    SourceItem item = cdTrack(image.cuePath, 1);
    int pumps = 0;
    app::setMessagePump([&] {
        if (++pumps == 20) {
            std::filesystem::resize_file(image.binPath, 100 * test::kCdSectorBytes);
        }
    });
    EXPECT_FALSE(decodeToWav(item, window, errorText));
    EXPECT_EQ(errorText, "Failed to read file");
    EXPECT_EQ(item.tempPath, "");
    EXPECT_TRUE(test::entryNames(temporary).empty());
}

TEST_F(DecodeToWav, ReportsASourceThatDoesNotOpen) {
    SourceItem item = cdTrack(folder.path(), 1);
    EXPECT_FALSE(decodeToWav(item, window, errorText));
    EXPECT_EQ(errorText, "Failed to open file");
    EXPECT_TRUE(test::entryNames(temporary).empty());
}

TEST_F(DecodeToWav, ReportsATemporaryFileThatCannotBeMade) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{75}});
    environment.set("TMPDIR", folder / "missing");
    SourceItem item = cdTrack(image.cuePath, 1);
    EXPECT_FALSE(decodeToWav(item, window, errorText));
    EXPECT_EQ(errorText, "Failed to create temporary file");
}

// A disk that fills up fails the pass with the system's reason, and the
// truncated file goes. Run in a child whose files may not grow past 64 KiB.
TEST_F(DecodeToWav, FailsWithTheSystemsReasonWhenTheDiskFills) {
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{750}});
    SourceItem item = cdTrack(image.cuePath, 1);
    const auto decodeOnAFullDisk = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool decoded = decodeToWav(item, window, errorText);
        std::fprintf(stderr, "[%s]", errorText.c_str());
        const bool clean = item.tempPath.empty() && test::entryNames(temporary).empty();
        std::exit(!decoded && clean ? 0 : 1);
    };
    EXPECT_EXIT(decodeOnAFullDisk(), ::testing::ExitedWithCode(0), "\\[File too large\\]");
}

}  // namespace
}  // namespace velmora::inspect

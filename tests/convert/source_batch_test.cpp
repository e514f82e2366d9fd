#include "convert/source_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/message_pump.h"
#include "convert/dvd_adding.h"
#include "convert/path_batch.h"
#include "convert/run_fakes.h"
#include "support/cd_image.h"
#include "support/dvd_media.h"
#include "support/process_checks.h"
#include "support/sndfile_media.h"
#include "support/system_ffmpeg.h"
#include "support/temp_folder.h"
#include "support/voice_file.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

const std::string kConverterTool = std::string(VELMORA_BIN_DIR) + "quvex";

// What a batch left behind: every cell of every row with the row's kind, the
// messages shown and what the batch returned.
struct BatchOutcome {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> messages;
    std::size_t failures = 0;
    bool cancelled = false;

    bool operator==(const BatchOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BatchOutcome& outcome) {
    for (const std::vector<std::string>& row : outcome.rows) {
        for (const std::string& cell : row) {
            out << cell << '|';
        }
        out << '\n';
    }
    for (const std::string& message : outcome.messages) {
        out << message << '\n';
    }
    return out << outcome.failures << " failures" << (outcome.cancelled ? ", cancelled" : "");
}

// A folder of real media mixed with files that are no media, files that
// cannot be read and sources the program reads itself, named in a batch with
// duplicates, after one of them was listed already.
class ParallelBatch : public test::LeakCheckedTest {
  protected:
    ParallelBatch() {
        const std::vector<std::string> kinds{
            test::videoClip(), test::stereoTone(), test::aacClip(),
            test::coverSong(), test::g722Speech(), test::sndfileDwvw(16).aifc,
        };
        for (std::size_t index = 0; index < 24; ++index) {
            const std::string& kind = kinds[index % kinds.size()];
            media.push_back(test::copyOf(kind, folder / ("m" + std::to_string(index) +
                                                         fs::path(kind).extension().string())));
        }
        // Voice-recorder files of both codecs, read by the program's own reader.
        for (const int codec : {0, 3}) {
            media.push_back(test::VoiceFileMaker({.seconds = 2, .codec = codec})
                                .bytes(std::string(400, '\x5a'))
                                .write(folder / ("voice" + std::to_string(codec) + ".voc")));
        }
        for (int index = 0; index < 4; ++index) {
            notMedia.push_back(test::writeFile(folder / ("notes" + std::to_string(index) + ".mp4"),
                                               "These are notes, not a film.\n"));
        }
        notMedia.push_back(test::writeFile(folder / "empty.wav"));
        notMedia.push_back(test::writeFile(folder / "voice.voc", "no voice-recorder header"));
        notMedia.push_back(test::writeFile(folder / "Track01.cda", std::string(44, 'R')));
        const std::string pipe = folder / "pipe.mp3";
        mkfifo(pipe.c_str(), 0600);
        notMedia.push_back(pipe);
        fs::create_symlink(folder / "nowhere.mkv", folder / "gone.mkv");
        notMedia.push_back(folder / "gone.mkv");

        // Good and bad interleaved, then duplicates of each kind.
        std::size_t bad = 0;
        for (std::size_t index = 0; index < media.size(); ++index) {
            paths.push_back(media[index]);
            if (index % 3 == 1 && bad < notMedia.size()) {
                paths.push_back(notMedia[bad++]);
            }
        }
        paths.insert(paths.end(), notMedia.begin() + static_cast<std::ptrdiff_t>(bad),
                     notMedia.end());
        paths.insert(paths.end(), {media[3], notMedia[1], pipe, media[0]});

        // Each probe takes a moment of its own, so that probes end out of order.
        context.converterToolPath =
            test::writeScript(folder / "jittering quvex",
                              "sleep 0.0$(( $(od -An -N1 -tu1 /dev/urandom) % 6 ))\nexec \"" +
                                  kConverterTool + "\" \"$@\"");
        context.programFolder = VELMORA_BIN_DIR;
    }
    ~ParallelBatch() override { app::setMessagePump(nullptr); }

    BatchOutcome addWithProbesAtOnce(std::size_t probes) {
        inspect::SourceList list;
        context.probesAtOnce = probes;
        inspect::addSource(list, media[5], context);
        ActionLog log;
        RecordingFrontEnd frontEnd(log);
        const BatchResult result = addPathList(paths, nullptr, list, context, frontEnd);
        BatchOutcome outcome{{}, {}, result.failures, result.cancelled};
        for (std::size_t row = 0; row < list.size(); ++row) {
            std::vector<std::string> cells{std::to_string(static_cast<int>(list.item(row).kind))};
            for (std::size_t column = 0; column < inspect::kColumnCount; ++column) {
                cells.push_back(list.cell(row, static_cast<inspect::Column>(column)));
            }
            outcome.rows.push_back(std::move(cells));
        }
        for (const ShownMessage& message : frontEnd.messages) {
            outcome.messages.push_back(message.text);
        }
        EXPECT_TRUE(frontEnd.mainWindowEnabled);
        return outcome;
    }

    test::TempFolder folder;
    std::vector<std::string> media;
    std::vector<std::string> notMedia;
    std::vector<std::string> paths;
    inspect::SourceContext context;
};

// However many probes run at once and in whatever order they end, the list,
// its cells, the report and the counts are those of one probe at a time.
TEST_F(ParallelBatch, ListsWhatTheSequentialBatchListsInTheSameOrder) {
    const BatchOutcome sequential = addWithProbesAtOnce(1);
    ASSERT_EQ(sequential.rows.size(), media.size()) << sequential;
    EXPECT_EQ(sequential.rows[0][1], "m5.aif");
    EXPECT_EQ(sequential.rows[1][1], "m0.mkv");
    EXPECT_EQ(sequential.failures, notMedia.size() + 2);
    ASSERT_EQ(sequential.messages.size(), 1u);
    EXPECT_TRUE(sequential.messages[0].ends_with("but from CD drive directly."));

    for (int round = 0; round < 2; ++round) {
        for (const std::size_t probes : {2, 3, 8, 16}) {
            EXPECT_EQ(addWithProbesAtOnce(probes), sequential) << probes << " probes at once";
        }
    }
}

// A converter tool whose probe reports a sound for *.good, never ends for
// *.slow, and says nothing usable of anything else. It notes each probe's
// start and end beside itself.
constexpr const char* kProbeTool = R"(for last; do :; done
echo "start ${last##*/}" >> "$(dirname "$0")/probes"
case "$last" in
*.slow) exec sleep 600 ;;
*first.good) sleep 1 ;;
esac
case "$last" in
*.good) printf '%s\n' "  Duration: 00:00:01.00, start: 0.000000, bitrate: 705 kb/s" "  Stream #0:0: Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s" ;;
*) echo "$last: Invalid data found when processing input" ;;
esac
echo "end ${last##*/}" >> "$(dirname "$0")/probes")";

// What the batch's window showed, and how long the list was each time.
class WatchedWindow : public ObservedWindow {
  public:
    WatchedWindow(app::HeadlessProgressWindow& window, const inspect::SourceList& list,
                  std::vector<std::string>& seen)
        : ObservedWindow(window), list_(list), seen_(seen) {}
    void setStatusText(std::string_view text) override {
        ObservedWindow::setStatusText(text);
        seen_.push_back(std::string(text) + " with " + std::to_string(list_.size()) + " listed");
    }

  private:
    const inspect::SourceList& list_;
    std::vector<std::string>& seen_;
};

class BatchOfFakeProbes : public test::LeakCheckedTest {
  protected:
    BatchOfFakeProbes() {
        context.converterToolPath = test::writeScript(folder / "quvex", kProbeTool);
        context.programFolder = folder.path();
    }
    ~BatchOfFakeProbes() override { app::setMessagePump(nullptr); }

    std::vector<std::string> files(const std::vector<std::string>& names) {
        std::vector<std::string> made;
        for (const std::string& name : names) {
            made.push_back(test::writeFile(folder / name, "data"));
        }
        return made;
    }

    BatchResult add(const std::vector<std::string>& paths) {
        return addPathList(paths, std::make_unique<WatchedWindow>(shown, list, seen), list, context,
                           frontEnd);
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (std::size_t row = 0; row < list.size(); ++row) {
            names.push_back(list.cell(row, inspect::Column::File));
        }
        return names;
    }

    std::string probes() const { return test::readFile(folder / "probes"); }

    test::TempFolder folder;
    inspect::SourceContext context;
    inspect::SourceList list;
    app::HeadlessProgressWindow shown;
    std::vector<std::string> seen;
    ActionLog log;
    RecordingFrontEnd frontEnd{log};
};

// The probes after a slow first one run and end meanwhile, yet the window
// counts and the list grows in the batch's order.
TEST_F(BatchOfFakeProbes, ProgressCountsFinishedProbesInBatchOrder) {
    context.probesAtOnce = 2;
    const BatchResult result = add(files({"first.good", "b.good", "c.bad", "d.good"}));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.failures, 1u);
    EXPECT_EQ(listed(), (std::vector<std::string>{"first.good", "b.good", "d.good"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"[1/4] Adding file first.good... with 0 listed",
                                              "[2/4] Adding file b.good... with 1 listed",
                                              "[3/4] Adding file c.bad... with 2 listed",
                                              "[4/4] Adding file d.good... with 2 listed"}));
    EXPECT_EQ(shown.position(), 4);
    const std::string order = probes();
    EXPECT_LT(order.find("end b.good"), order.find("end first.good")) << order;
}

// Cancel while several probes run, some of them never ending and some done
// already: every probing tool is killed and reaped, and nothing of the batch
// is listed after the Cancel, the finished probes included.
TEST_F(BatchOfFakeProbes, CancelStopsEveryRunningProbeAndAddsNothingAfter) {
    context.probesAtOnce = 4;
    const std::vector<std::string> paths =
        files({"a.good", "b.bad", "c.slow", "d.good", "e.slow", "f.good", "g.good"});
    std::size_t listedAtCancel = 0;
    app::setMessagePump([&] {
        const std::string started = probes();
        if (shown.status().starts_with("[3/7]") &&
            started.find("start e.slow") != std::string::npos &&
            started.find("end g.good") != std::string::npos && !shown.cancelled()) {
            listedAtCancel = list.size();
            shown.requestCancel();
        }
    });

    const BatchResult result = add(paths);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.failures, 1u);
    EXPECT_EQ(listedAtCancel, 1u);
    EXPECT_EQ(listed(), std::vector<std::string>{"a.good"});
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_NE(frontEnd.messages[0].text.find(paths[1] + "\n"), std::string::npos);
    EXPECT_TRUE(shown.closed());
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    // No probing tool is left: the fixture's leak check finds no child.
}

// A source listed before the batch, or named twice in it, is probed once at
// most: the pool never probes what the list will refuse.
TEST_F(BatchOfFakeProbes, ListedAndRepeatedSourcesAreNotProbedAgain) {
    const std::vector<std::string> paths = files({"a.good", "b.good", "c.bad"});
    ASSERT_EQ(inspect::addSource(list, paths[0], context).status,
              inspect::AddResult::Status::Added);
    fs::remove(folder / "probes");

    const BatchResult result = add({paths[0], paths[1], paths[2], paths[1], paths[2]});
    EXPECT_EQ(result.failures, 2u);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a.good", "b.good"}));
    const std::string order = probes();
    EXPECT_EQ(order.find("start a.good"), std::string::npos) << order;
    EXPECT_EQ(order.find("start b.good"), order.rfind("start b.good")) << order;
    EXPECT_EQ(order.find("start c.bad"), order.rfind("start c.bad")) << order;
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_TRUE(frontEnd.messages[0].text.starts_with("Failed to load the following files.\n\n" +
                                                      paths[2] + "\n" + paths[2] + "\n\n"))
        << frontEnd.messages[0].text;
}

// The tracks of a CD image are read by the program's own reader, several at
// once: each opens the image for itself, and every one is listed.
TEST_F(BatchOfFakeProbes, TheTracksOfACdImageAreReadSideBySide) {
    const test::CdImage image = test::makeCdImage(
        folder.path(), "disc", std::vector<test::CdImageTrack>(12, test::CdImageTrack{150}));
    context.probesAtOnce = 8;
    for (int round = 0; round < 5; ++round) {
        inspect::SourceList tracks;
        const BatchResult result = addPathList({image.cuePath}, nullptr, tracks, context, frontEnd);
        EXPECT_EQ(result.failures, 0u);
        ASSERT_EQ(tracks.size(), 12u);
        EXPECT_EQ(tracks.cell(11, inspect::Column::File), "Track12.cda");
        EXPECT_EQ(tracks.item(11).kind, inspect::SourceKind::CdTrack);
    }
    EXPECT_TRUE(frontEnd.messages.empty());
}

// The title sets of a DVD are one batch too: their progress is shown as
// they are added, and the main window is disabled meanwhile.
TEST_F(BatchOfFakeProbes, TheTitleSetsOfADvdAreAddedAsABatch) {
    test::authorDvd(folder / "disc", 3);
    inspect::SourceContext real{kConverterTool, VELMORA_BIN_DIR};
    const DvdAddResult added = addDvd(folder / "disc/", list, real, frontEnd);
    EXPECT_EQ(added.failures, 0u);
    EXPECT_FALSE(added.cancelled);
    EXPECT_EQ(listed(), (std::vector<std::string>{"DVD Title 1", "DVD Title 2", "DVD Title 3"}));
    EXPECT_EQ(frontEnd.progressWindowsOpened, 1);
    EXPECT_EQ(log, (ActionLog{"disable main window", "enable main window"}));
}

}  // namespace
}  // namespace velmora::convert

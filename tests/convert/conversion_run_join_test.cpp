#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/headless_progress_window.h"
#include "app/path_helpers.h"
#include "convert/conversion_run.h"
#include "convert/run_fixture.h"
#include "support/scoped_environment.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

constexpr int kMp4 = 110;

// What a tool does with its job: a normalising job converts a source, the
// joining job reads a list file (.txt). Either copies what it reads to its
// output, or first writes part of it, reports a position and waits until the
// gate file appears, or fails with a reason.
enum class Step { Copy, Gated, Fail };

// The settings that the normalising pass holds off, as a tool was built with them.
using HeldSettings = std::array<int, 5>;

HeldSettings heldSettings(const settings::Settings& settings) {
    return {settings.cropPictures, settings.rotateFlip, settings.enableSkipLength,
            settings.enableConvertLength, settings.enableIgnoreTheLast};
}

// Records the trimming and picture settings each job's command was built with.
class SettingsRecordingLauncher : public ScriptLauncher {
  public:
    SettingsRecordingLauncher(settings::Settings& settings, std::string script,
                              const inspect::SourceList& list)
        : ScriptLauncher(settings, std::move(script), list), settings_(settings) {}

    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override {
        builtWith.push_back(heldSettings(settings_));
        formats.push_back(format.id);
        return ScriptLauncher::buildCommand(job, format);
    }

    std::vector<HeldSettings> builtWith;
    std::vector<int> formats;

  private:
    settings::Settings& settings_;
};

class JoinRun : public RunFixture {
  protected:
    JoinRun() {
        fs::create_directories(folder / "tmp");
        environment.set("TMPDIR", folder / "tmp");
        frontEnd.saveDialog.answer = joined();
        settings.cropPictures = 1;
        settings.rotateFlip = 5;
        settings.enableSkipLength = 1;
        settings.enableConvertLength = 1;
        settings.enableIgnoreTheLast = 0;
        saved = heldSettings(settings);
    }

    std::string joined() const { return folder / "joined.mp4"; }
    std::string gate() const { return folder / "gate"; }

    // The tool of the run; sources whose name holds "bad" fail to normalise.
    std::string tool(Step normalizing, Step joining) {
        const auto body = [this](Step step) -> std::string {
            switch (step) {
                case Step::Copy:
                    return "cat \"$src\" > \"$out\"";
                case Step::Gated:
                    return "printf partial > \"$out\"\n"
                           "echo 'frame=    1 fps=0.0 q=0.0 size=  0kB time=00:00:00.50 "
                           "bitrate=N/A'\n"
                           "while [ ! -e '" +
                           gate() + "' ]; do sleep 0.02; done\ncat \"$src\" > \"$out\"";
                case Step::Fail:
                    return "echo 'Invalid data found when processing input'\nexit 1";
            }
            return {};
        };
        return test::writeScript(
            folder / "tool",
            "out=\"$1\"; src=\"$2\"\n"
            "case \"$src\" in\n"
            "*.txt)\n" +
                body(joining) +
                ";;\n"
                "*/bad.mp4) echo 'Invalid data found when processing input';;\n"
                "*)\n" +
                body(normalizing) + ";;\nesac");
    }

    void makeJoinRun(Step normalizing, Step joining) {
        launcher =
            std::make_unique<SettingsRecordingLauncher>(settings, tool(normalizing, joining), list);
        makeRun(*launcher);
    }

    bool startJoin(bool selectedOnly = false) {
        return run->startConversion(selectedOnly, true, format(kMp4));
    }

    // The intermediate files a run may leave: normalised files in out/ and
    // list files in the temporary folder.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> files;
        for (const char* place : {"out", "tmp"}) {
            for (const std::string& name : test::entryNames(folder / place)) {
                files.push_back(std::string(place) + "/" + name);
            }
        }
        return files;
    }

    // The list the joining job read, as the copying tool wrote it.
    std::string joinedList() const { return test::readFile(joined()); }

    // The list line of a normalised file in out/.
    static bool namesNormalizedFile(const std::string& line, const std::string& folder) {
        return line.starts_with("file '" + folder + "/out/") && line.ends_with(".ts'");
    }

    std::vector<std::string> joinedLines() const {
        std::vector<std::string> lines;
        std::istringstream text(joinedList());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The window's titles, each once however often it was set in a row.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles = frontEnd.progress->titles;
        const auto repeats = std::ranges::unique(titles);
        titles.erase(repeats.begin(), repeats.end());
        return titles;
    }

    bool joinStarted() const {
        return std::ranges::find(launcher->started, -1) != launcher->started.end();
    }

    test::ScopedEnvironment environment;
    std::unique_ptr<SettingsRecordingLauncher> launcher;
    HeldSettings saved;
};

TEST_F(JoinRun, NormalisesEverySourceThenJoinsTheNormalisedFilesInListOrder) {
    for (const char* name : {"a.mp4", "b.avi", "c.mkv"}) {
        addSource(name);
    }
    settings.browseOutputFolder = 1;
    makeJoinRun(Step::Copy, Step::Copy);
    StatusRecorder recorder(list);
    list.setObserver(&recorder);
    ASSERT_TRUE(startJoin());
    EXPECT_EQ(frontEnd.progress->titles.front(), "Normalizing files...");
    ASSERT_TRUE(runUntilOver());
    list.setObserver(nullptr);

    const std::vector<std::string> lines = joinedLines();
    ASSERT_EQ(lines.size(), 3u) << joinedList();
    for (const std::string& line : lines) {
        EXPECT_TRUE(namesNormalizedFile(line, folder.path())) << line;
    }
    EXPECT_EQ(launcher->started, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(launcher->formats, (std::vector<int>{170, 170, 170, kMp4}));
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(recorder.seen[row],
                  (std::vector<std::string>{"", "Initialize...", "Normalizing OK", "Combining...",
                                            "joined.mp4"}));
        EXPECT_EQ(list.item(row).outputPath, joined());
    }
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
    EXPECT_EQ(shownTitles(),
              (std::vector<std::string>{"Normalizing files...", "Combining files..."}));
    EXPECT_EQ(frontEnd.progress->percent, "100%");
    EXPECT_TRUE(frontEnd.progress->closed);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_NE(std::ranges::find(log, "show " + joined()), log.end());
    EXPECT_EQ(run->summary().jobs, 4u);
    EXPECT_EQ(run->summary().succeeded, 4u);
}

TEST_F(JoinRun, TrimmingAndPictureSettingsApplyOnceToTheJoinAndAlwaysComeBack) {
    for (const char* name : {"a.mp4", "b.mp4"}) {
        addSource(name);
    }
    makeJoinRun(Step::Copy, Step::Copy);
    ASSERT_TRUE(startJoin());
    EXPECT_EQ(settings.cropPictures, 0) << "held off while normalising";
    ASSERT_TRUE(runUntilOver());
    const HeldSettings off{0, 0, 0, 0, 0};
    EXPECT_EQ(launcher->builtWith, (std::vector<HeldSettings>{off, off, saved}));
    EXPECT_EQ(heldSettings(settings), saved);

    // Without normalising the sources are joined as they are, trimmed once.
    settings.normalizeFile = 0;
    launcher->builtWith.clear();
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(launcher->builtWith, (std::vector<HeldSettings>{saved}));
    EXPECT_EQ(heldSettings(settings), saved);
}

TEST_F(JoinRun, WithoutNormalisingJoinsTheSourcesThemselvesAtOnce) {
    addSource("it's one.mp4");
    addSource("two.mp4");
    addSource("three.mp4");
    list.setSelected(0, true);
    list.setSelected(2, true);
    settings.normalizeFile = 0;
    makeJoinRun(Step::Copy, Step::Copy);
    StatusRecorder recorder(list);
    list.setObserver(&recorder);
    ASSERT_TRUE(startJoin(true));
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"Combining files..."});
    EXPECT_EQ(launcher->started, std::vector<int>{-1});
    ASSERT_TRUE(runUntilOver());
    list.setObserver(nullptr);

    EXPECT_EQ(joinedList(), "file '" + folder.path() + "/it'\\''s one.mp4'\nfile '" +
                                folder.path() + "/three.mp4'\n");
    EXPECT_EQ(recorder.seen[0], (std::vector<std::string>{"", "Combining...", "joined.mp4"}));
    EXPECT_EQ(recorder.seen[1], std::vector<std::string>{}) << "a row left out was touched";
    EXPECT_EQ(list.item(1).outputPath, "");
    EXPECT_TRUE(leftOver().empty());
    EXPECT_EQ(run->summary().jobs, 1u);
    EXPECT_EQ(run->summary().succeeded, 1u);
}

TEST_F(JoinRun, AFailedNormalisationLeavesItsSourceOutWithItsFailure) {
    for (const char* name : {"a.mp4", "bad.mp4", "c.mp4"}) {
        addSource(name);
    }
    makeJoinRun(Step::Copy, Step::Copy);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(runUntilOver());

    EXPECT_EQ(joinedLines().size(), 2u) << joinedList();
    EXPECT_EQ(status(0), "joined.mp4");
    EXPECT_EQ(status(1), "Conversion failure (Invalid data found when processing input)");
    EXPECT_EQ(status(2), "joined.mp4");
    EXPECT_EQ(list.item(1).outputPath, "");
    EXPECT_TRUE(leftOver().empty());
    EXPECT_EQ(run->summary().succeeded, 3u);
    EXPECT_EQ(run->summary().failed, 1u);
}

struct FailedJoin {
    const char* name;
    Step normalizing;
    Step joining;
    bool listFolderMissing;
    std::vector<std::string> statuses;
    const char* message;  // "" for none
};

void PrintTo(const FailedJoin& c, std::ostream* out) {
    *out << c.name;
}

class FailingJoin : public JoinRun, public ::testing::WithParamInterface<FailedJoin> {};

TEST_P(FailingJoin, ReportsTheFailureAndLeavesNoIntermediateFile) {
    const FailedJoin& c = GetParam();
    addSource("a.mp4");
    addSource("b.mp4");
    if (c.listFolderMissing) {
        environment.set("TMPDIR", folder / "missing");
    }
    makeJoinRun(c.normalizing, c.joining);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(runUntilOver());

    EXPECT_EQ(status(0), c.statuses[0]);
    EXPECT_EQ(status(1), c.statuses[1]);
    if (*c.message == '\0') {
        EXPECT_TRUE(frontEnd.messages.empty());
    } else {
        ASSERT_EQ(frontEnd.messages.size(), 1u);
        EXPECT_EQ(frontEnd.messages[0].caption, "Velmora");
        EXPECT_EQ(frontEnd.messages[0].text, c.message);
        EXPECT_EQ(frontEnd.messages[0].icon, MessageIcon::Warning);
    }
    EXPECT_FALSE(app::pathExists(joined()));
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
    EXPECT_TRUE(list.item(0).outputPath.empty());
    EXPECT_TRUE(frontEnd.progress->closed);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_EQ(heldSettings(settings), saved);
    EXPECT_EQ(run->summary().succeeded + run->summary().failed, run->summary().jobs);
    EXPECT_GE(run->summary().failed, 1u);

    // The run is over for good: a new one starts as usual.
    environment.set("TMPDIR", folder / "tmp");
    frontEnd.messages.clear();
    makeJoinRun(Step::Copy, Step::Copy);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(status(0), "joined.mp4");
}

const char kToolReason[] = "Conversion failure (Invalid data found when processing input)";

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailingJoin,
    ::testing::Values(
        FailedJoin{"EveryNormalisationFailed",
                   Step::Fail,
                   Step::Copy,
                   false,
                   {kToolReason, kToolReason},
                   "No files need to be converted."},
        FailedJoin{"ListNotWritten",
                   Step::Copy,
                   Step::Copy,
                   true,
                   {"Conversion failure", "Conversion failure"},
                   "Failed to create temporary file. Conversion failed."},
        FailedJoin{"JoinFailed", Step::Copy, Step::Fail, false, {kToolReason, kToolReason}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoinRun, CancelWhileNormalisingDeletesEveryIntermediateFile) {
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        addSource(name);
    }
    makeJoinRun(Step::Gated, Step::Copy);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(pumpUntil([&] {
        return status(0) == "5% [00:00.500]" && status(1) == "5% [00:00.500]";
    })) << status(0);
    ASSERT_EQ(test::entryNames(folder / "out").size(), 2u);

    run->onCancelConversion();
    EXPECT_FALSE(run->running());
    EXPECT_EQ(RecordingLauncher::runningTools(list), 0);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), "Cancelled");
        EXPECT_EQ(list.item(row).outputPath, "");
    }
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
    EXPECT_EQ(heldSettings(settings), saved);
    EXPECT_FALSE(joinStarted());
    EXPECT_EQ(run->summary().cancelled, 2u);

    ASSERT_TRUE(run->toolEvents().waitForEvents(std::chrono::seconds(5)));
    run->drainToolEvents();
    EXPECT_EQ(status(0), "Cancelled");
}

TEST_F(JoinRun, CancelWhileJoiningDeletesThePartialJoinTheListAndTheNormalisedFiles) {
    for (const char* name : {"a.mp4", "b.mp4"}) {
        addSource(name);
    }
    makeJoinRun(Step::Copy, Step::Gated);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(pumpUntil([&] {
        return frontEnd.progress->title == "Combining files...  [00:00.500]";
    })) << frontEnd.progress->title;
    ASSERT_TRUE(app::isExistingFile(joined()));
    ASSERT_EQ(test::entryNames(folder / "tmp").size(), 1u);

    run->onCancelConversion();
    EXPECT_FALSE(run->running());
    EXPECT_EQ(status(0), "Cancelled");
    EXPECT_EQ(status(1), "Cancelled");
    EXPECT_FALSE(app::pathExists(joined()));
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
    EXPECT_EQ(heldSettings(settings), saved);
    EXPECT_EQ(run->summary().cancelled, 1u);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
}

TEST_F(JoinRun, DestroyingTheRunMidwayLeavesNothingAndGivesTheSettingsBack) {
    addSource("a.mp4");
    makeJoinRun(Step::Gated, Step::Copy);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(pumpUntil([&] { return status(0) == "5% [00:00.500]"; }));
    run.reset();
    EXPECT_TRUE(leftOver().empty()) << leftOver().front();
    EXPECT_EQ(heldSettings(settings), saved);
}

struct JoinProgressCase {
    const char* name;
    int secondDuration;
    std::vector<std::string> titles;
    std::string percent;  // after the last report
    int position;
    int steps;
};

void PrintTo(const JoinProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class JoiningProgress : public JoinRun, public ::testing::WithParamInterface<JoinProgressCase> {};

TEST_P(JoiningProgress, GoesToTheTitleAndMovesTheBarByPercentOrBySteps) {
    const JoinProgressCase& c = GetParam();
    addSource("a.mp4", 10);
    addSource("b.mp4", c.secondDuration);
    settings.normalizeFile = 0;
    frontEnd.barWidth = 5;
    launcher = std::make_unique<SettingsRecordingLauncher>(
        settings,
        test::writeScript(folder / "tool",
                          "echo 'size=  1kB time=00:00:01.50 bitrate=N/A'\n"
                          "echo 'size=  1kB time=00:00:05.00 bitrate=N/A'\n"
                          "echo 'size=  1kB time=00:00:10.00 bitrate=N/A'\n"
                          "while [ ! -e '" +
                              gate() + "' ]; do sleep 0.02; done\ncat \"$2\" > \"$1\""),
        list);
    makeRun(*launcher);
    ASSERT_TRUE(startJoin());
    ASSERT_TRUE(pumpUntil([&] { return shownTitles().size() == c.titles.size(); }));
    EXPECT_EQ(shownTitles(), c.titles);
    EXPECT_EQ(frontEnd.progress->percent, c.percent);
    EXPECT_EQ(frontEnd.progress->position, c.position);
    EXPECT_EQ(frontEnd.progress->steps, c.steps);
    EXPECT_EQ(frontEnd.progress->step, 2);
    EXPECT_EQ(frontEnd.progress->high, 5);
    for (std::size_t row = 0; row < 2; ++row) {
        EXPECT_EQ(status(row), "Combining...");
    }

    test::writeFile(gate());
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(frontEnd.progress->percent, "100%");
    EXPECT_EQ(frontEnd.progress->position, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, JoiningProgress,
    ::testing::Values(
        // 20 seconds in all: 7%, 25%, 50% of the bar of five pixels.
        JoinProgressCase{"KnownTotal",
                         10,
                         {"Combining files...", "Combining files...  [00:01.500]",
                          "Combining files...  [00:05.000]", "Combining files...  [00:10.000]"},
                         "50%",
                         2,
                         0},
        // Steps of two pixels that start over past the bar's end: 2, 4, 0.
        JoinProgressCase{"UnknownTotal",
                         0,
                         {"Combining files...", "Combining files...  [00:01.500]",
                          "Combining files...  [00:05.000]", "Combining files...  [00:10.000]"},
                         "",
                         0,
                         3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoinRun, ACancelledSaveDialogStartsNothing) {
    addSource("a.mp4");
    frontEnd.saveDialog.answer.clear();
    makeJoinRun(Step::Copy, Step::Copy);
    EXPECT_FALSE(startJoin());
    EXPECT_EQ(frontEnd.saveDialog.requests.size(), 1u);
    EXPECT_EQ(frontEnd.progress, nullptr);
    EXPECT_TRUE(frontEnd.messages.empty());
    EXPECT_EQ(status(0), "");
    EXPECT_TRUE(launcher->started.empty());
}

TEST_F(JoinRun, AFileOfTheListIsRefusedAsTheJoinedFile) {
    addSource("a.mp4");
    frontEnd.saveDialog.answer = folder / "a.mp4";
    makeJoinRun(Step::Copy, Step::Copy);
    EXPECT_FALSE(startJoin());
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_EQ(frontEnd.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(frontEnd.progress, nullptr);
    EXPECT_EQ(test::readFile(folder / "a.mp4"), "source a.mp4");
}

TEST_F(JoinRun, ARefusedFormatAsksForNoFile) {
    addSource("a.mp4");
    makeJoinRun(Step::Copy, Step::Copy);
    EXPECT_FALSE(run->startConversion(false, true, format(135)));
    EXPECT_TRUE(frontEnd.saveDialog.requests.empty());
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_EQ(frontEnd.messages[0].icon, MessageIcon::Information);
}

TEST_F(JoinRun, CancelledLoadingEndsTheRunBeforeItStarts) {
    addSource("a.mp4");
    auto item = inspect::makeSourceItem(folder / "Track01.cda");
    item->kind = inspect::SourceKind::CdTrack;
    item->needsLoading = true;
    list.appendSourceRow(std::move(item), 1);
    launcher =
        std::make_unique<SettingsRecordingLauncher>(settings, tool(Step::Copy, Step::Copy), list);
    makeRun(*launcher, [](inspect::SourceItem&, app::ProgressWindow& window, std::string& error) {
        static_cast<app::HeadlessProgressWindow&>(window).requestCancel();
        error = "Cancelled by user";
        return false;
    });
    EXPECT_FALSE(startJoin());
    EXPECT_EQ(frontEnd.progress, nullptr);
    EXPECT_TRUE(launcher->started.empty());
    EXPECT_EQ(heldSettings(settings), saved);
    EXPECT_TRUE(leftOver().empty());
}

}  // namespace
}  // namespace velmora::convert

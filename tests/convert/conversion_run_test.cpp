#include "convert/conversion_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/message_pump.h"
#include "app/path_helpers.h"
#include "convert/run_fixture.h"
#include "inspect/source_cells.h"
#include "settings/custom_format_group.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

constexpr int kMp3 = 1160;
constexpr int kOgvOptimized = 155;
constexpr int kMp4 = 110;

// A tool that writes part of its output, reports a position, and finishes only
// once a file named after its source with ".go" appears.
constexpr const char* kGatedTool = R"(out="$1"; src="$2"
printf 'partial' > "$out"
echo "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.50 bitrate=N/A"
while [ ! -e "$src.go" ]; do sleep 0.02; done
printf ' done' >> "$out")";

class ConversionRunTest : public RunFixture {
  protected:
    std::string script(std::string_view body) { return test::writeScript(folder / "tool", body); }

    void release(const std::string& name) { test::writeFile(folder / (name + ".go")); }

    bool finished(std::size_t row) { return status(row) == fileNamePartOfOutput(row); }

    std::string fileNamePartOfOutput(std::size_t row) {
        const std::string& path = list.item(row).outputPath;
        return path.empty() ? "<no output>" : app::fileNamePart(path);
    }
};

TEST_F(ConversionRunTest, RaisingThreadsStartsMoreJobsAndLoweringThemOnlyDelaysTheNext) {
    const std::vector<std::string> names{"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"};
    for (const std::string& name : names) {
        addSource(name);
    }
    ScriptLauncher launcher(settings, script(kGatedTool), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1}));

    run->onSetThreads(4);
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(RecordingLauncher::runningTools(list), 4);
    EXPECT_EQ(status(4), "");

    run->onSetThreads(1);
    EXPECT_EQ(settings.conversionThreads, 1);
    EXPECT_EQ(RecordingLauncher::runningTools(list), 4);

    release("a.mp4");
    ASSERT_TRUE(pumpUntil([&] { return finished(0); }));
    release("b.mp4");
    release("c.mp4");
    ASSERT_TRUE(pumpUntil([&] { return finished(1) && finished(2); }));
    EXPECT_EQ(launcher.started.size(), 4u) << "three ran for one thread";

    release("d.mp4");
    ASSERT_TRUE(pumpUntil([&] { return launcher.started.size() == 5; }));
    EXPECT_EQ(RecordingLauncher::runningTools(list), 1);
    release("e.mp4");
    ASSERT_TRUE(runUntilOver());
    for (std::size_t row = 0; row < names.size(); ++row) {
        EXPECT_TRUE(finished(row)) << status(row);
        EXPECT_EQ(test::readFile(list.item(row).outputPath), "partial done");
    }
    EXPECT_EQ(frontEnd.progress->position, frontEnd.barWidth);
    EXPECT_EQ(frontEnd.progress->percent, "100%");
}

TEST_F(ConversionRunTest, CancelStopsTheRunningToolsDeletesTheirOutputsAndDropsLateEvents) {
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}) {
        addSource(name);
    }
    settings.conversionThreads = 3;
    ScriptLauncher launcher(settings, script(kGatedTool), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(pumpUntil([&] {
        return status(0) == "5% [00:00.500]" && status(1) == "5% [00:00.500]" &&
               status(2) == "5% [00:00.500]";
    }));
    std::vector<std::string> outputs;
    for (std::size_t row = 0; row < 3; ++row) {
        outputs.push_back(list.item(row).outputPath);
        ASSERT_TRUE(app::isExistingFile(outputs.back()));
    }

    run->onCancelConversion();
    EXPECT_FALSE(run->running());
    EXPECT_TRUE(frontEnd.progress->closed);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_EQ(RecordingLauncher::runningTools(list), 0);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), "Cancelled");
        EXPECT_FALSE(app::pathExists(outputs[row])) << outputs[row];
        EXPECT_TRUE(list.item(row).outputPath.empty());
        EXPECT_TRUE(app::isExistingFile(list.item(row).path)) << "a source was deleted";
    }
    EXPECT_EQ(status(3), "");
    EXPECT_EQ(status(4), "");
    EXPECT_EQ(run->summary().cancelled, 3u);
    EXPECT_EQ(run->summary().notStarted, 2u);

    // The ended tools' monitors posted their ends; a new run begins before
    // they are handled, and they must not judge the new run's jobs.
    ASSERT_TRUE(run->toolEvents().waitForEvents(std::chrono::seconds(5)));
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    EXPECT_EQ(launcher.started, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    run->drainToolEvents();
    EXPECT_EQ(RecordingLauncher::runningTools(list), 3);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_FALSE(finished(row)) << status(row);
        EXPECT_NE(status(row), "Conversion failure");
    }
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}) {
        release(name);
    }
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(run->summary().succeeded, 5u);
}

TEST_F(ConversionRunTest, EventsArrivingAfterACancelChangeNothing) {
    addSource("a.mp4");
    ScriptLauncher launcher(settings, script(kGatedTool), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(pumpUntil([&] { return status(0) == "5% [00:00.500]"; }));
    run->onCancelConversion();
    run->onCancelConversion();  // a second Cancel finds nothing to do
    ASSERT_TRUE(run->toolEvents().waitForEvents(std::chrono::seconds(5)));
    run->drainToolEvents();
    EXPECT_EQ(status(0), "Cancelled");
    EXPECT_EQ(run->summary().failed, 0u);
}

TEST_F(ConversionRunTest, ARunGivenTheWindowsQueueTakesOnlyItsOwnEventsFromIt) {
    addSource("a.mp4");
    inspect::ToolEventQueue windowEvents;
    ScriptLauncher launcher(settings, script(kGatedTool), list);
    run = std::make_unique<ConversionRun>(
        list, settings, catalogue, frontEnd,
        RunServices{launcher, shell, power, folder.path(), loadWithoutReader, &windowEvents});
    ASSERT_EQ(&run->toolEvents(), &windowEvents);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));

    // Whatever else posts to the window's queue is not the run's business.
    windowEvents.post(app::newRunId(), inspect::JobFinished{&list.item(0), "not this run's"});
    ASSERT_TRUE(pumpUntil([&] { return status(0) == "5% [00:00.500]"; }));
    EXPECT_TRUE(run->running());

    release("a.mp4");
    ASSERT_TRUE(runUntilOver());
    EXPECT_TRUE(finished(0)) << status(0);
    EXPECT_EQ(run->summary().succeeded, 1u);
}

TEST_F(ConversionRunTest, EverySkippedTargetClosesTheRunAtOnceWithoutCompletionActions) {
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        addSource(name);
        test::writeFile(output(fs::path(name).replace_extension("mp3")), "earlier output");
    }
    settings.targetExistsOpt = settings::Skip;
    settings.browseOutputFolder = 1;
    frontEnd.shutdownTicked = true;
    ScriptLauncher launcher(settings, script("exit 0"), list);
    makeRun(launcher);

    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    EXPECT_FALSE(run->running());
    EXPECT_TRUE(frontEnd.progress->closed);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_TRUE(launcher.started.empty());
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), "Target exists and skipped");
    }
    EXPECT_EQ(frontEnd.progress->percent, "100%");
    EXPECT_EQ(std::ranges::count(log, std::string("read shutdown box")), 0);
    EXPECT_EQ(std::ranges::count(log, std::string("countdown")), 0);
    EXPECT_EQ(test::readFile(output("a.mp3")), "earlier output");
}

// Placement creates each output as the reservation of its name; a job that
// does not convert removes it again, a skipped one creates none, and a
// placement that fails is a failed job, not a skipped one.
TEST_F(ConversionRunTest, JobsThatDoNotConvertLeaveNoReservationBehind) {
    addSource("silent.mp4");
    addSource("kept.mp4");
    test::writeFile(output("kept.mp3"), "earlier output");
    settings.targetExistsOpt = settings::Skip;
    ScriptLauncher launcher(settings, script("exit 1"), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());

    EXPECT_EQ(status(0), "Conversion failure");
    EXPECT_EQ(status(1), "Target exists and skipped");
    EXPECT_EQ(test::entryNames(folder / "out"), std::vector<std::string>{"kept.mp3"});
    EXPECT_EQ(test::readFile(output("kept.mp3")), "earlier output");
    EXPECT_EQ(run->summary().failed, 1u);
    EXPECT_EQ(run->summary().notPlaced, 1u);

    settings.destSpecifiedFolder = output("kept.mp3");  // a file: no folder can be made there
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(status(0), "Failed to create folder \"" + output("kept.mp3") + "\"");
    EXPECT_EQ(run->summary().failed, 2u);
    EXPECT_EQ(run->summary().notPlaced, 0u);
}

TEST_F(ConversionRunTest, OverwriteNeverReplacesAnotherSourceOfTheList) {
    addSource("a.avi");
    addSource("a.mp4");
    settings.destOutputFolderOpt = settings::SameAsSource;
    settings.targetExistsOpt = settings::Overwrite;
    ScriptLauncher launcher(settings, script("echo converted > \"$1\""), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp4)));
    ASSERT_TRUE(runUntilOver());

    EXPECT_EQ(status(0), "a_1.mp4");
    EXPECT_EQ(test::readFile(folder / "a_1.mp4"), "converted\n");
    EXPECT_TRUE(status(1).starts_with("Target file name is same as original")) << status(1);
    EXPECT_EQ(test::readFile(folder / "a.mp4"), "source a.mp4");
    EXPECT_EQ(test::readFile(folder / "a.avi"), "source a.avi");
}

struct FailureCase {
    const char* name;
    const char* tool;  // the script's body; null: a tool that cannot be started
    bool converterPresent;
    const char* expectedStatus;
    bool widened;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class JobVerdict : public ConversionRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(JobVerdict, ShowsTheOutcomeAndKeepsOnlyNonEmptyOutputs) {
    const FailureCase& c = GetParam();
    addSource("clip.mp4");
    const std::string tool = c.tool ? script(c.tool) : folder / "no such tool";
    const std::string converter = c.converterPresent ? folder.path() : folder / "missing converter";
    ScriptLauncher launcher(settings, tool, list, app::ToolPaths{converter, {}});
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());

    const std::string expected = c.expectedStatus;
    const bool succeeded = expected == "clip.mp3";
    EXPECT_EQ(status(0), expected);
    EXPECT_EQ(app::isExistingFile(output("clip.mp3")), succeeded);
    EXPECT_EQ(list.item(0).outputPath.empty(), !succeeded);
    EXPECT_EQ(frontEnd.statusColumnWidth, c.widened ? 500 : 0);
    EXPECT_EQ(run->statusColumnWidth(), c.widened ? 500 : 138);
    EXPECT_TRUE(app::isExistingFile(folder / "clip.mp4"));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, JobVerdict,
    ::testing::Values(
        FailureCase{"ErrorLineOnly",
                    "echo 'quvex version 5.1 Copyright (c) the authors'\n"
                    "echo 'clip.mp4: Invalid data found when processing input'\nexit 1",
                    true, "Conversion failure (clip.mp4: Invalid data found when processing input)",
                    true},
        FailureCase{"LineEndedByCrLf", "printf 'Unknown encoder\\r\\n'\nexit 1", true,
                    "Conversion failure (Unknown encoder)", true},
        FailureCase{"SilentTool", "exit 0", true, "Conversion failure", false},
        FailureCase{"EmptyOutput", ": > \"$1\"\necho 'Output file is empty'", true,
                    "Conversion failure (Output file is empty)", true},
        FailureCase{"ConverterMissing", "echo 'some reason'", false,
                    "Conversion failure (Some files of the program are missing or corrupted. "
                    "Please reinstall the program)",
                    true},
        FailureCase{"ToolNotStarted", nullptr, true, "Conversion failure", false},
        FailureCase{"ToolSaysItFailedAfterWriting",
                    "echo half > \"$1\"\n"
                    "echo 'Error writing trailer of clip.mp3: No space left on device'\nexit 1",
                    true,
                    "Conversion failure (Error writing trailer of clip.mp3: No space left on "
                    "device)",
                    true},
        FailureCase{"WarningsDoNotFail", "echo converted > \"$1\"\necho 'warning'\nexit 0", true,
                    "clip.mp3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed job blames a missing program file only when the tool of its own
// format is the one missing.
struct MissingToolCase {
    const char* name;
    int format;
    const char* missingTool;  // "quvex", "thcvt" or ""
    bool hinted;
};

void PrintTo(const MissingToolCase& c, std::ostream* out) {
    *out << c.name;
}

class ReinstallHint : public ConversionRunTest,
                      public ::testing::WithParamInterface<MissingToolCase> {};

TEST_P(ReinstallHint, IsGivenWhenTheToolOfTheJobsFormatIsMissing) {
    const MissingToolCase& c = GetParam();
    addSource("clip.mp4");
    const app::ToolPaths tools{folder / "quvex", folder / "thcvt"};
    for (const std::string& tool : {tools.converter, tools.theora}) {
        if (app::fileNamePart(tool) != c.missingTool) {
            test::writeFile(tool, "a tool");
        }
    }
    ScriptLauncher launcher(settings, script("echo 'some reason'\nexit 1"), list, tools);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(c.format)));
    ASSERT_TRUE(runUntilOver());

    EXPECT_EQ(status(0), c.hinted ? "Conversion failure (Some files of the program are missing "
                                    "or corrupted. Please reinstall the program)"
                                  : "Conversion failure (some reason)");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ReinstallHint,
    ::testing::Values(
        MissingToolCase{"ConverterMissingForItsFormat", kMp3, "quvex", true},
        MissingToolCase{"TheoraToolMissingForItsFormat", kOgvOptimized, "thcvt", true},
        MissingToolCase{"TheoraToolMissingForAnotherFormat", kMp3, "thcvt", false},
        MissingToolCase{"ConverterMissingForAnotherFormat", kOgvOptimized, "quvex", false},
        MissingToolCase{"BothPresent", kOgvOptimized, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgressCase {
    const char* name;
    int duration;
    std::vector<std::string> statuses;
};

void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class JobProgress : public ConversionRunTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(JobProgress, ShowsPercentOnlyWhenTheDurationIsKnown) {
    addSource("clip.mp4", GetParam().duration);
    ScriptLauncher launcher(
        settings,
        script("echo 'frame=   10 fps=0.0 q=0.0 size=  1kB time=00:00:02.50 bitrate=N/A'\n"
               "echo 'size=   2kB time=01:00:04.07 bitrate=N/A'\n"
               "echo done > \"$1\""),
        list);
    makeRun(launcher);
    StatusRecorder recorder(list);
    list.setObserver(&recorder);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());
    list.setObserver(nullptr);
    EXPECT_EQ(recorder.seen[0], GetParam().statuses);
}

INSTANTIATE_TEST_SUITE_P(Durations, JobProgress,
                         ::testing::Values(ProgressCase{"Unknown",
                                                        0,
                                                        {"", "Initialize...", "[00:02.500]",
                                                         "[01:00:04.070]", "clip.mp3"}},
                                           ProgressCase{"TenSeconds",
                                                        10,
                                                        {"", "Initialize...", "25% [00:02.500]",
                                                         "100% [01:00:04.070]", "clip.mp3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    bool browse;
    bool shutdown;
    bool countdownRunsOut;
    platform::PowerOffResult power;
    std::vector<std::string> expected;  // %out: the second job's output
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndOfRun : public ConversionRunTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfRun, ActsInOrderOnTheFirstExistingOutput) {
    const EndCase& c = GetParam();
    addSource("bad.mp4");
    addSource("good.mp4");
    settings.conversionThreads = 1;
    settings.browseOutputFolder = c.browse;
    frontEnd.shutdownTicked = c.shutdown;
    frontEnd.countdownRunsOut = c.countdownRunsOut;
    power.answer = c.power;
    ScriptLauncher launcher(settings,
                            script("case \"$2\" in *bad*) exit 1;; esac\necho ok > \"$1\""), list);
    makeRun(launcher);
    app::setMessagePump([&] { log.push_back("pump"); });
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());
    app::setMessagePump(nullptr);

    const auto end = std::ranges::find(log, "read shutdown box");
    ASSERT_NE(end, log.end());
    std::vector<std::string> expected;
    for (std::string line : c.expected) {
        if (line == "show %out") {
            line = "show " + output("good.mp3");
        }
        expected.push_back(line);
    }
    EXPECT_EQ(std::vector<std::string>(end, log.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EndOfRun,
    ::testing::Values(
        EndCase{"BrowseAndShutDown",
                true,
                true,
                true,
                {true, ""},
                {"read shutdown box", "close progress window", "enable main window", "show %out",
                 "pump", "countdown", "power off"}},
        EndCase{"ShutdownRefused",
                false,
                true,
                true,
                {false, "Interactive authentication required.\r\n"},
                {"read shutdown box", "close progress window", "enable main window", "pump",
                 "countdown", "power off",
                 "message: Velmora failed to shut down the computer because of the following "
                 "error.\n\nInteractive authentication required."}},
        EndCase{"CountdownCancelled",
                true,
                true,
                false,
                {true, ""},
                {"read shutdown box", "close progress window", "enable main window", "show %out",
                 "pump", "countdown"}},
        EndCase{"NothingAsked",
                false,
                false,
                true,
                {true, ""},
                {"read shutdown box", "close progress window", "enable main window"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionRunTest, ARunWhoseLastJobIsSkippedStillCompletes) {
    addSource("a.mp4");
    addSource("b.mp4");
    test::writeFile(output("b.mp3"), "earlier output");
    settings.targetExistsOpt = settings::Skip;
    settings.conversionThreads = 1;
    settings.browseOutputFolder = 1;
    ScriptLauncher launcher(settings, script("echo ok > \"$1\""), list);
    makeRun(launcher);
    ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(status(1), "Target exists and skipped");
    EXPECT_NE(std::ranges::find(log, "show " + output("a.mp3")), log.end());
}

TEST_F(ConversionRunTest, CopiesTheModificationTimeWhenAsked) {
    struct Case {
        int keepCreated;
        int keepModified;
        bool copied;
    };
    for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{1, 0, false}}) {
        list.removeAll();
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const std::size_t row = addSource("old.mp4");
        const timespec times[2] = {{1262304000, 0}, {1335830400, 0}};  // 2010, 2012
        ASSERT_EQ(utimensat(AT_FDCWD, list.item(row).path.c_str(), times, 0), 0);
        settings.keepDateCreated = c.keepCreated;
        settings.keepDateModified = c.keepModified;
        ScriptLauncher launcher(settings, script("echo ok > \"$1\""), list);
        makeRun(launcher);
        ASSERT_TRUE(run->startConversion(false, false, format(kMp3)));
        ASSERT_TRUE(runUntilOver());
        struct stat converted {};
        ASSERT_EQ(stat(output("old.mp3").c_str(), &converted), 0);
        EXPECT_EQ(converted.st_mtim.tv_sec == 1335830400, c.copied)
            << c.keepCreated << c.keepModified;
    }
}

struct Refusal {
    const char* name;
    bool selectedOnly;
    bool toOne;
    int formatId;
    int rows;
    std::string text;
    MessageIcon icon;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class StartRefusal : public ConversionRunTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StartRefusal, ShowsItsMessageAndStartsNothing) {
    const Refusal& c = GetParam();
    for (int row = 0; row < c.rows; ++row) {
        addSource("clip" + std::to_string(row) + ".mp4");
    }
    settings::CustomFormatGroup group{"Phones", {1, 2}};
    catalogue::OutputFormat groupEntry = settings::groupFormatEntry(group, 0);
    ScriptLauncher launcher(settings, script("exit 0"), list);
    makeRun(launcher);

    EXPECT_FALSE(run->startConversion(c.selectedOnly, c.toOne,
                                      c.formatId == 21001 ? &groupEntry : format(c.formatId)));
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_EQ(frontEnd.messages[0].caption, "Velmora");
    EXPECT_EQ(frontEnd.messages[0].text, c.text);
    EXPECT_EQ(frontEnd.messages[0].icon, c.icon);
    EXPECT_EQ(frontEnd.progress, nullptr);
    EXPECT_TRUE(frontEnd.mainWindowEnabled);
    EXPECT_TRUE(launcher.started.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StartRefusal,
    ::testing::Values(
        Refusal{"NothingSelected", true, false, kMp3, 2, "You should select a file at least.",
                MessageIcon::Information},
        Refusal{"EmptyList", false, false, kMp3, 0, "There aren't files in list.",
                MessageIcon::Information},
        Refusal{"GroupWithoutFormats", false, false, 21001, 1,
                "There're not any output formats associated with custom format \"Phones\". "
                "Please choose one or more output formats for the format before converting.",
                MessageIcon::Warning},
        Refusal{"GroupToOne", false, true, 21001, 1,
                "Customized Output Format is not supported for \"Convert to One\".",
                MessageIcon::Warning},
        Refusal{"ImageSequenceToOne", false, true, 700, 1,
                "Image Sequence Format is not supported for \"Convert to One\".\n\n",
                MessageIcon::Warning},
        Refusal{"OptimizedOggToOne", false, true, 135, 1,
                "OGG/OGM/OGV (optimized) is not supported for \"Convert to One\".\n\nYou may "
                "convert all files to another format, and then convert the outputted file to the "
                "OGG/OGM/OGV (optimized).",
                MessageIcon::Information}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::convert

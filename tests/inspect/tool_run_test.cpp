#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/path_helpers.h"
#include "inspect/run_tool.h"
#include "inspect/source_item.h"
#include "support/process_checks.h"
#include "support/temp_folder.h"

namespace velmora::inspect {
namespace {

using namespace std::chrono_literals;

// What one job's monitor posted, in arrival order.
struct JobEvents {
    std::vector<ProgressReport> progress;
    std::vector<std::string> finishedTexts;
    bool finishedLast = true;
};

class ToolRunTest : public test::LeakCheckedTest {
  protected:
    test::TempFolder folder;
    ToolEventQueue events;
    app::RunId run = app::newRunId();

    ConversionMode mode(platform::PriorityClass priority = platform::PriorityClass::Normal) {
        return ConversionMode{"", priority, events, run};
    }

    // Starts a fake tool for the job.
    void start(SourceItem& job, const std::string& scriptBody, int durationSeconds = 0) {
        static int count = 0;
        job.duration = durationSeconds;
        const std::string tool =
            test::writeScript(folder / "tool" + std::to_string(++count), scriptBody);
        ASSERT_TRUE(runTool(platform::CommandLine(tool), mode(), job));
        ASSERT_NE(job.tool, nullptr);
    }

    // Drains until every job of the list has finished, sorting events by job.
    std::map<const SourceItem*, JobEvents> collect(const std::vector<const SourceItem*>& jobs) {
        std::map<const SourceItem*, JobEvents> byJob;
        std::size_t finished = 0;
        const auto deadline = std::chrono::steady_clock::now() + 2min;
        while (finished < jobs.size() && std::chrono::steady_clock::now() < deadline) {
            events.waitForEvents(100ms);
            events.drain([&](ToolEventQueue::Posted& posted) {
                EXPECT_EQ(posted.run, run);
                if (auto* report = std::get_if<ProgressReport>(&posted.event)) {
                    JobEvents& job = byJob[report->job];
                    job.finishedLast = job.finishedTexts.empty();
                    job.progress.push_back(*report);
                } else {
                    auto& end = std::get<JobFinished>(posted.event);
                    byJob[end.job].finishedTexts.push_back(end.lastLine);
                    ++finished;
                }
            });
        }
        EXPECT_EQ(finished, jobs.size());
        return byJob;
    }

    JobEvents runToTheEnd(const std::string& scriptBody, int durationSeconds) {
        SourceItem job;
        start(job, scriptBody, durationSeconds);
        JobEvents result = collect({&job})[&job];
        job.tool.reset();
        return result;
    }
};

struct Expected {
    std::vector<std::pair<int, std::int64_t>> progress;  // percent, position
    std::string lastLine;
};

void expectEvents(const JobEvents& events, const Expected& expected) {
    std::vector<std::pair<int, std::int64_t>> progress;
    for (const ProgressReport& report : events.progress) {
        progress.emplace_back(report.percent, report.positionMs);
    }
    EXPECT_EQ(progress, expected.progress);
    EXPECT_EQ(events.finishedTexts, std::vector<std::string>{expected.lastLine});
    EXPECT_TRUE(events.finishedLast);
}

TEST_F(ToolRunTest, ProgressSplitAcrossReadsIsReportedOnceWhole) {
    expectEvents(runToTheEnd("printf 'frame=  1 fps=0 time=00:0'; sleep 0.2;"
                             "printf '1:02.50 bitrate=1\\r';"
                             "printf 'frame=  2 fps=0 time=00:02:10.00 bitrate=1\\r';"
                             "echo 'Conversion failed!'",
                             125),
                 {{{50, 62500}, {100, 130000}}, "Conversion failed!"});
}

TEST_F(ToolRunTest, TheKeptLineIsTheLastOtherNonEmptyLine) {
    expectEvents(runToTheEnd("printf 'first reason\\nreal reason\\r\\n{\"duration\": 5}\\n'"
                             "; printf 'frame= 1 fps=2\\n\\n'",
                             10),
                 {{}, "real reason\r"});
}

TEST_F(ToolRunTest, UnknownDurationsReportPositionsWithoutPercentages) {
    expectEvents(runToTheEnd("printf 'size=   1kB time=00:00:03.00 bitrate=1\\r"
                             "size=   2kB time=N/A bitrate=N/A\\r'",
                             0),
                 {{{-1, 3000}, {-1, 0}}, ""});
}

TEST_F(ToolRunTest, TheoraProgressLines) {
    expectEvents(runToTheEnd("echo '{\"duration\": 120, \"position\": 30.25, \"remaining\": 9}';"
                             "echo '{\"duration\": 120, \"position\": 121}'; echo Done",
                             120),
                 {{{25, 30250}, {100, 121000}}, "Done"});
}

TEST_F(ToolRunTest, AToolThatWritesNothingEndsWithAnEmptyText) {
    expectEvents(runToTheEnd("exit 3", 10), {{}, ""});
}

TEST_F(ToolRunTest, ALineLongerThanTheReadBufferIsKeptWhole) {
    const JobEvents result =
        runToTheEnd("head -c 120000 /dev/zero | tr '\\0' a; printf '\\r\\n'", 10);
    ASSERT_EQ(result.finishedTexts.size(), 1u);
    EXPECT_EQ(result.finishedTexts[0], std::string(120000, 'a') + "\r");
}

TEST_F(ToolRunTest, AHugeBurstOfOutputIsReadToTheEnd) {
    const JobEvents result = runToTheEnd(
        "yes 'frame=1 fps=0 time=00:00:01.00 bitrate=1' | head -n 200000; echo done", 10);
    EXPECT_EQ(result.progress.size(), 200000u);
    EXPECT_EQ(result.finishedTexts, std::vector<std::string>{"done"});
    EXPECT_TRUE(result.finishedLast);
}

TEST_F(ToolRunTest, SeveralMonitorsAtOnceKeepTheOrderOfEachJob) {
    constexpr int kJobs = 4;
    std::vector<SourceItem> jobs(kJobs);
    std::vector<const SourceItem*> pointers;
    for (int n = 0; n < kJobs; ++n) {
        start(jobs[n],
              "for i in 1 2 3 4 5 6 7 8 9; do printf 'frame=%d time=00:00:0%d.00\\r' $i $i;"
              " sleep 0.01; done; echo 'end " +
                  std::to_string(n) + "'",
              9);
        pointers.push_back(&jobs[n]);
    }
    auto byJob = collect(pointers);
    for (int n = 0; n < kJobs; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::pair<int, std::int64_t>> progress;
        for (int i = 1; i <= 9; ++i) {
            progress.emplace_back(100 * i / 9, 1000 * i);
        }
        expectEvents(byJob[&jobs[n]], {progress, "end " + std::to_string(n)});
        jobs[n].tool.reset();
    }
}

TEST_F(ToolRunTest, CancellingWhileTheMonitorReadsEndsTheToolItsGroupAndTheMonitor) {
    test::OrphanCatcher catcher;
    SourceItem job;
    // The leader never reaps, so the killed sleeper is left for us to reap.
    start(job, "sleep 30 & echo \"child $!\"; printf 'frame=1 time=00:00:01.00\\r'; exec sleep 31",
          10);
    const pid_t tool = job.tool->pid();
    ASSERT_TRUE(events.waitForEvents(1min));  // the progress line: the monitor is reading again
    job.tool.reset();
    EXPECT_EQ(waitpid(tool, nullptr, WNOHANG), -1);

    // The run's late events name it, so a later run can tell them apart.
    std::vector<std::string> endings;
    events.drain([&](ToolEventQueue::Posted& posted) {
        EXPECT_EQ(posted.run, run);
        if (auto* end = std::get_if<JobFinished>(&posted.event)) {
            endings.push_back(end->lastLine);
        }
    });
    ASSERT_EQ(endings.size(), 1u);
    ASSERT_TRUE(endings[0].starts_with("child "));
    EXPECT_EQ(test::OrphanCatcher::killingSignal(std::stoi(endings[0].substr(6))), SIGKILL);
}

TEST_F(ToolRunTest, ToolsStartWithTheRunsPriorityAndFollowItsChanges) {
    SourceItem job;
    const std::string tool = test::writeScript(folder / "sleeper", "exec sleep 30");
    ASSERT_TRUE(runTool(platform::CommandLine(tool), mode(platform::PriorityClass::Idle), job));
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(job.tool->pid())), 19);
    job.tool->setPriority(platform::PriorityClass::BelowNormal);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(job.tool->pid())), 10);
    job.tool.reset();
}

TEST_F(ToolRunTest, AToolThatCannotStartPostsNothing) {
    SourceItem job;
    EXPECT_FALSE(runTool(platform::CommandLine(folder / "missing"), mode(), job));
    EXPECT_EQ(job.tool, nullptr);
    EXPECT_FALSE(events.waitForEvents(50ms));
}

TEST_F(ToolRunTest, ARealConversionThroughTheConverterToolReachesItsEnd) {
    SourceItem job;
    job.duration = 1;
    const std::string output = folder / "out put.mp4";
    platform::CommandLine command(std::string(VELMORA_BIN_DIR) + "quvex");
    command.appendFragment(" -f lavfi -i testsrc=duration=1:size=320x180:rate=25 -y ")
        .appendArgument(output);
    ASSERT_TRUE(runTool(
        command, ConversionMode{VELMORA_BIN_DIR, platform::PriorityClass::Normal, events, run},
        job));
    const JobEvents result = collect({&job})[&job];
    job.tool.reset();
    ASSERT_FALSE(result.progress.empty());
    // ffmpeg reports the time of the last frame it wrote, a little short of the end.
    const ProgressReport& last = result.progress.back();
    EXPECT_GT(last.positionMs, 500);
    EXPECT_EQ(last.percent, std::min<std::int64_t>(last.positionMs / 10, 100));
    EXPECT_TRUE(result.finishedLast);
    EXPECT_GT(app::fileSize64(output).value_or(0), 0u);
}

}  // namespace
}  // namespace velmora::inspect

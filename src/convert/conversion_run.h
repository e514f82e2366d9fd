#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/event_queue.h"
#include "catalogue/format_catalogue.h"
#include "convert/job_launcher.h"
#include "convert/join_record.h"
#include "convert/run_front_end.h"
#include "convert/source_loading.h"
#include "inspect/source_list.h"
#include "inspect/tool_monitor.h"
#include "platform/shell.h"
#include "settings/settings.h"

namespace velmora::convert {

// What a run draws on besides the list, the settings and its front end.
struct RunServices {
    JobLauncher& launcher;
    platform::Shell& shell;
    platform::PowerControl& power;
    std::string programFolder;  // the tools' working folder
    SourceLoader load = loadSource;
    // Where the tools' monitors post their events: a queue that the front end
    // already drains (its window's); null for a queue of the run's own.
    inspect::ToolEventQueue* toolEvents = nullptr;
};

// How the jobs of the latest run ended.
struct RunSummary {
    std::string formatName;  // the format or group converted to, as the run's title names it
    std::size_t jobs = 0;
    std::size_t succeeded = 0;
    std::size_t failed = 0;            // the output could not be placed, or the tool failed
    std::size_t notPlaced = 0;         // skipped: the target existed and the rule skips it
    std::size_t movedToDocuments = 0;  // placed in the documents folder instead
    std::size_t cancelled = 0;         // running when the run was cancelled
    std::size_t notStarted = 0;        // still waiting when the run was cancelled
};

// The conversion queue: turns rows of the file list into jobs and runs them,
// at most conversionThreads tools at once, in list order; shows their
// progress in the rows' status column and in the run's progress window;
// judges each finished job by its output; cancels; and performs the actions
// at the end of a complete run.
//
// Everything happens on the user-interface thread. Monitor threads post the
// jobs' events to toolEvents(); the front end drains them there and hands each
// to handleToolEvent (drainToolEvents does both). Events of an earlier run,
// of a cancelled run and of any other sender to a shared queue are dropped.
// The list, the settings, the catalogue and the front end must outlive the
// run; destroying the run ends the tools that still run.
class ConversionRun {
  public:
    ConversionRun(inspect::SourceList& list, settings::Settings& settings,
                  const catalogue::FormatCatalogue& catalogue, RunFrontEnd& frontEnd,
                  RunServices services);
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;
    ~ConversionRun();

    inspect::ToolEventQueue& toolEvents() { return toolEvents_; }

    // The convert commands: every row or the selected ones, to the format
    // chosen in the format list (a catalogue record or a custom group's
    // entry; null or the "Customize Output Formats" entry do nothing), one
    // output per source or all joined into one. Refusals are shown as
    // messages. True when a run began; it may be over already when no job
    // could be placed.
    //
    // Joining asks for the joined file in the front end's Save dialog. With
    // normalizeFile set, every source is first converted through the queue to
    // a temporary file of one common kind (the trimming and picture settings
    // held off meanwhile); then one job joins the list of those files, or of
    // the sources themselves, into the chosen file. The temporary files and
    // the list are deleted however the run ends, and the settings always get
    // their values back.
    bool startConversion(bool selectedOnly, bool toOne, catalogue::OutputFormat* format);

    // Whether a run goes on (its progress window is open).
    bool running() const { return progressWindow_ != nullptr; }

    // Hands every waiting tool event to handleToolEvent.
    void drainToolEvents();
    void handleToolEvent(inspect::ToolEventQueue::Posted& posted);

    // What the user does in the run's progress window.
    void onCancelConversion();
    void onSetPriority(int priorityClass);
    void onSetThreads(int count);
    void onOpenOutputFolder();

    const RunSummary& summary() const { return summary_; }
    int statusColumnWidth() const { return statusColumnWidth_; }

  private:
    inspect::SourceList& list_;
    settings::Settings& settings_;
    const catalogue::FormatCatalogue& catalogue_;
    RunFrontEnd& frontEnd_;
    RunServices services_;
    inspect::ToolEventQueue ownToolEvents_;
    inspect::ToolEventQueue& toolEvents_;

    std::deque<inspect::SourceItem*> pendingJobs_;
    std::vector<inspect::SourceItem*> runningJobs_;
    std::vector<inspect::SourceItem*> finishedJobs_;
    catalogue::OutputFormat* runFormat_ = nullptr;
    bool toOne_ = false;
    std::unique_ptr<JoinRecord> joinRecord_;
    unsigned workDone_ = 0;
    unsigned jobTotal_ = 1;  // jobs the progress counts: the normalising ones, or the joining one
    int barWidth_ = 1;
    std::unique_ptr<ConversionProgressView> progressWindow_;
    std::string outputFolder_;  // shown and opened by the progress window
    app::RunId runId_ = 0;
    int lastVisibleRow_ = -1;
    int statusColumnWidth_;
    RunSummary summary_;

    bool acceptRequest(bool selectedOnly, bool toOne, const catalogue::OutputFormat* format);
    bool prepareRows(bool selectedOnly, const catalogue::OutputFormat& format,
                     std::string& titleName);
    void openProgressWindow(const std::string& title);
    void startNextJob();
    void launchTool(inspect::SourceItem& job, catalogue::OutputFormat& format);
    void startJobsWhileRoom();
    void continueRun();
    void updateOverallProgress();
    void showMessage(const std::string& text, MessageIcon icon);
    void setStatus(int row, const std::string& text);
    void setOutcomeStatus(const inspect::SourceItem& job, const std::string& text);
    void widenStatusColumn();

    void onJobProgress(const inspect::ProgressReport& report);
    void onJobFinished(inspect::SourceItem& job, const std::string& lastLine, int exitStatus);
    bool isRunning(const inspect::SourceItem* job) const;
    void judgeFinishedJob(inspect::SourceItem& job, const std::string& lastLine, int exitStatus);

    void endRun();
    void endJoinRun();
    void closeProgressWindow();
    void completeRun();
    void browseFirstOutput();
    void stopRunningTools();

    // The steps particular to joining (conversion_run_join.cpp).
    bool chooseJoinOutput(const catalogue::OutputFormat& format);
    std::string beginJoinRun(catalogue::OutputFormat& format);
    bool normalizing() const;
    void startJoinStage();
    bool startJoinJob(std::string& error);
    void failJoinStage(const std::string& error);
    void finishJoinRun();
    void cancelJoinRun();
    void abandonJoinRun();
    void discardJoinRecord();
};

}  // namespace velmora::convert

#include "convert/conversion_run.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "app/converter_app.h"
#include "app/message_pump.h"
#include "app/path_helpers.h"
#include "convert/completion_actions.h"
#include "convert/format_title.h"
#include "convert/group_rows.h"
#include "convert/job_list.h"
#include "convert/job_status.h"
#include "convert/join_output.h"
#include "convert/output_files.h"
#include "inspect/run_tool.h"
#include "platform/files.h"
#include "settings/custom_format_group.h"

namespace velmora::convert {

namespace {

constexpr int kWideStatusColumn = 500;

constexpr const char* kSelectSomething = "You should select a file at least.";
constexpr const char* kListEmpty = "There aren't files in list.";

bool anySelected(const inspect::SourceList& list) {
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list.row(row).selected) {
            return true;
        }
    }
    return false;
}

bool hasContent(std::string_view path) {
    const std::optional<platform::FileAttributes> attributes = platform::fileAttributes(path);
    return attributes && !attributes->isFolder && attributes->size > 0;
}

}  // namespace

ConversionRun::ConversionRun(inspect::SourceList& list, settings::Settings& settings,
                             const catalogue::FormatCatalogue& catalogue, RunFrontEnd& frontEnd,
                             RunServices services)
    : list_(list),
      settings_(settings),
      catalogue_(catalogue),
      frontEnd_(frontEnd),
      services_(std::move(services)),
      toolEvents_(services_.toolEvents != nullptr ? *services_.toolEvents : ownToolEvents_),
      statusColumnWidth_(
          inspect::kColumns[static_cast<std::size_t>(inspect::Column::Status)].width) {}

ConversionRun::~ConversionRun() {
    stopRunningTools();
    if (joinRecord_) {
        abandonJoinRun();
    }
}

bool ConversionRun::startConversion(bool selectedOnly, bool toOne,
                                    catalogue::OutputFormat* format) {
    if (running() || !acceptRequest(selectedOnly, toOne, format)) {
        return false;
    }
    toOne_ = toOne;
    if (toOne && !chooseJoinOutput(*format)) {
        return false;
    }
    std::string titleName;
    if (!prepareRows(selectedOnly, *format, titleName)) {
        discardJoinRecord();
        return false;
    }
    const std::vector<inspect::SourceItem*> jobs =
        beginJobs(list_, selectedOnly, *format, services_.launcher);
    if (jobs.empty()) {
        discardJoinRecord();
        return false;
    }
    pendingJobs_.assign(jobs.begin(), jobs.end());
    runningJobs_.clear();
    finishedJobs_.clear();
    runFormat_ = format;
    summary_ = RunSummary{titleName, jobs.size()};
    jobTotal_ = static_cast<unsigned>(jobs.size());

    const std::string title =
        toOne ? beginJoinRun(*format)
              : "Converting " + std::to_string(jobs.size()) + " file(s) to " + titleName + "...";
    openProgressWindow(title);
    if (toOne && !normalizing()) {
        startJoinStage();
        return true;
    }
    startJobsWhileRoom();
    if (runningJobs_.empty()) {
        endRun();  // every job was skipped
    }
    return true;
}

// Whether the request can start a run; a refusal is shown.
bool ConversionRun::acceptRequest(bool selectedOnly, bool toOne,
                                  const catalogue::OutputFormat* format) {
    if (selectedOnly && !anySelected(list_)) {
        showMessage(kSelectSomething, MessageIcon::Information);
        return false;
    }
    if (!selectedOnly && list_.empty()) {
        showMessage(kListEmpty, MessageIcon::Information);
        return false;
    }
    if (format == nullptr || format->id == catalogue::kCustomizeFormatsId) {
        return false;
    }
    if (toOne) {
        if (const std::optional<Refusal> refusal = joinRefusal(*format)) {
            showMessage(refusal->text, refusal->icon);
            return false;
        }
    }
    return true;
}

// Removes the rows of an earlier group run, loads the sources that need it
// and adds the rows of a group; the run's title names the format or group.
bool ConversionRun::prepareRows(bool selectedOnly, const catalogue::OutputFormat& format,
                                std::string& titleName) {
    removeGroupRows(list_);
    if (!prepareSources(list_, selectedOnly, frontEnd_, services_.load)) {
        return false;
    }
    const std::string refusal = addGroupRows(list_, selectedOnly, format, catalogue_);
    if (!refusal.empty()) {
        showMessage(refusal, MessageIcon::Warning);
        return false;
    }
    titleName = format.category == catalogue::FormatCategory::CustomGroup ? format.group->name
                                                                          : formatTitleName(format);
    return true;
}

// The run takes a new id before its window opens, so that from then on the
// events of earlier runs are dropped.
void ConversionRun::openProgressWindow(const std::string& title) {
    runId_ = app::newRunId();
    frontEnd_.setMainWindowEnabled(false);
    outputFolder_ = settings_.destOutputFolderOpt == settings::SpecificFolder
                        ? settings_.destSpecifiedFolder
                        : std::string();
    progressWindow_ = frontEnd_.openConversionProgress(
        {settings_.conversionPriority, settings_.conversionThreads, outputFolder_});
    barWidth_ = std::max(progressWindow_->barWidth(), 1);
    progressWindow_->setBarRange(0, barWidth_);
    progressWindow_->setBarPosition(0);
    progressWindow_->setTitleText(title);
    workDone_ = 0;
}

void ConversionRun::startJobsWhileRoom() {
    while (!pendingJobs_.empty() &&
           runningJobs_.size() < static_cast<std::size_t>(settings_.conversionThreads)) {
        startNextJob();
    }
}

void ConversionRun::startNextJob() {
    inspect::SourceItem& job = *pendingJobs_.front();
    pendingJobs_.pop_front();
    catalogue::OutputFormat* format = jobFormat(job, runFormat_, catalogue_);

    lastVisibleRow_ = job.row;
    frontEnd_.scrollRowIntoView(static_cast<std::size_t>(job.row));
    setStatus(job.row, std::string(kInitializeStatus));

    const PlacementResult place = services_.launcher.placeOutput(job, *format, toOne_);
    if (!place.placed) {
        job.outputPath.clear();
        setStatus(job.row, place.error);
        workDone_ += 100;
        ++(place.skipped ? summary_.notPlaced : summary_.failed);
        updateOverallProgress();
        return;
    }
    if (!place.notCreated.empty()) {
        ++summary_.movedToDocuments;
        frontEnd_.outputMovedToDocuments(job, place.notCreated);
    }
    launchTool(job, *format);
}

// Starts the job's tool; a job whose tool cannot start ends as one whose tool
// wrote nothing, once the current handler is over.
void ConversionRun::launchTool(inspect::SourceItem& job, catalogue::OutputFormat& format) {
    runningJobs_.push_back(&job);
    const std::optional<platform::CommandLine> command =
        services_.launcher.buildCommand(job, format);
    const inspect::ConversionMode mode{
        services_.programFolder, static_cast<platform::PriorityClass>(settings_.conversionPriority),
        toolEvents_, runId_};
    if (!command || !inspect::runTool(*command, mode, job)) {
        toolEvents_.post(runId_, inspect::JobFinished{&job, {}});
    }
}

// The bar and the percentage show the work done out of the work of the whole
// run, in which every job weighs the same whatever its length.
void ConversionRun::updateOverallProgress() {
    std::uint64_t done = workDone_;
    for (const inspect::SourceItem* job : runningJobs_) {
        done += static_cast<std::uint64_t>(std::max(job->percent, 0));
    }
    const std::uint64_t total = std::uint64_t{jobTotal_} * 100;
    progressWindow_->setBarPosition(
        static_cast<int>(done * static_cast<std::uint64_t>(barWidth_) / total));
    const std::uint64_t percent = std::min<std::uint64_t>(done / jobTotal_, 100);
    progressWindow_->setPercentText(std::to_string(percent) + "%");
}

void ConversionRun::drainToolEvents() {
    toolEvents_.drain([this](inspect::ToolEventQueue::Posted& posted) { handleToolEvent(posted); });
}

void ConversionRun::handleToolEvent(inspect::ToolEventQueue::Posted& posted) {
    if (posted.run != runId_ || !running()) {
        return;
    }
    const inspect::SourceItem* job = std::visit(
        [](const auto& event) -> const inspect::SourceItem* { return event.job; }, posted.event);
    if (!isRunning(job)) {
        return;
    }
    if (const auto* report = std::get_if<inspect::ProgressReport>(&posted.event)) {
        onJobProgress(*report);
    } else if (const auto* finished = std::get_if<inspect::JobFinished>(&posted.event)) {
        onJobFinished(*finished->job, finished->lastLine, finished->exitStatus);
    }
}

bool ConversionRun::isRunning(const inspect::SourceItem* job) const {
    return std::ranges::find(runningJobs_, job) != runningJobs_.end();
}

void ConversionRun::onJobProgress(const inspect::ProgressReport& report) {
    inspect::SourceItem& job = *report.job;
    if (job.row < 0) {
        // The joining job has no row: its time goes to the title line.
        progressWindow_->setTitleText("Combining files...  " + positionText(report.positionMs));
        if (report.percent < 0) {
            progressWindow_->stepBar();
        } else {
            job.percent = report.percent;
            updateOverallProgress();
        }
        return;
    }
    if (report.percent >= 0) {
        job.percent = report.percent;
        updateOverallProgress();
    }
    setStatus(job.row, progressStatus(report.percent, report.positionMs));
    if (runningJobs_.size() < static_cast<std::size_t>(settings_.conversionThreads)) {
        const int newest = runningJobs_.back()->row;
        if (newest != lastVisibleRow_ && newest >= 0) {
            lastVisibleRow_ = newest;
            frontEnd_.scrollRowIntoView(static_cast<std::size_t>(newest));
        }
    }
}

void ConversionRun::onJobFinished(inspect::SourceItem& job, const std::string& lastLine,
                                  int exitStatus) {
    job.percent = 100;
    job.tool.reset();
    judgeFinishedJob(job, lastLine, exitStatus);
    updateOverallProgress();
    std::erase(runningJobs_, &job);
    finishedJobs_.push_back(&job);
    workDone_ += 100;
    continueRun();
}

// A job succeeded when its tool did not say it failed and its output exists
// and is not empty: a tool that fails may leave what it wrote into the file
// placement created (a truncated file on a full disk), which the job removes.
void ConversionRun::judgeFinishedJob(inspect::SourceItem& job, const std::string& lastLine,
                                     int exitStatus) {
    if (exitStatus == 0 && hasContent(job.outputPath)) {
        ++summary_.succeeded;
        if (settings_.keepDateCreated || settings_.keepDateModified) {
            const bool joined = toOne_ && joinRecord_ && !joinRecord_->items.empty();
            copyFileTimes(joined ? *joinRecord_->items.front() : job, job.outputPath, settings_);
        }
        const bool normalizing = toOne_ && job.row >= 0;
        setOutcomeStatus(
            job, normalizing ? std::string(kNormalizedStatus) : app::fileNamePart(job.outputPath));
        return;
    }
    ++summary_.failed;
    deletePartialOutput(job);
    job.outputPath.clear();
    const catalogue::OutputFormat& format = *jobFormat(job, runFormat_, catalogue_);
    const std::string status =
        failureStatus(lastLine, app::pathExists(services_.launcher.toolPath(format)));
    if (status != kConversionFailure) {
        widenStatusColumn();
    }
    setOutcomeStatus(job, status);
}

// The joining job's outcome shows on the rows of every joined source.
void ConversionRun::setOutcomeStatus(const inspect::SourceItem& job, const std::string& text) {
    if (job.row >= 0) {
        setStatus(job.row, text);
    } else if (joinRecord_) {
        for (const inspect::SourceItem* item : joinRecord_->items) {
            setStatus(item->row, text);
        }
    }
}

void ConversionRun::widenStatusColumn() {
    if (statusColumnWidth_ < kWideStatusColumn) {
        statusColumnWidth_ = kWideStatusColumn;
        frontEnd_.setStatusColumnWidth(kWideStatusColumn);
    }
}

// Starts waiting jobs while there is room; once nothing waits or runs, the
// run is over.
void ConversionRun::continueRun() {
    startJobsWhileRoom();
    if (pendingJobs_.empty() && runningJobs_.empty()) {
        endRun();
    }
}

// A run in which some tool ran is complete, even when its last jobs could not
// be placed; one in which every job was skipped just closes. A joining run
// goes on from its normalising stage to joining, whatever became of those
// jobs, and is complete once its join has ended.
void ConversionRun::endRun() {
    if (joinRecord_) {
        endJoinRun();
        return;
    }
    if (finishedJobs_.empty()) {
        closeProgressWindow();
        return;
    }
    completeRun();
}

// Closes the run's progress window and gives the main window back to the user.
void ConversionRun::closeProgressWindow() {
    if (progressWindow_) {
        progressWindow_->close();
        progressWindow_.reset();
    }
    frontEnd_.setMainWindowEnabled(true);
}

void ConversionRun::completeRun() {
    const bool shutDown = progressWindow_->shutdownRequested();
    closeProgressWindow();
    if (settings_.browseOutputFolder) {
        browseFirstOutput();
    }
    if (shutDown) {
        app::pumpMessages();
        confirmAndShutDown(frontEnd_, services_.power);
    }
}

// Shows the output of the first job, in the order they ended, that left one.
void ConversionRun::browseFirstOutput() {
    for (const inspect::SourceItem* job : finishedJobs_) {
        if (!job->outputPath.empty() && app::pathExists(job->outputPath)) {
            selectInExplorer(services_.shell, job->outputPath);
            return;
        }
    }
}

void ConversionRun::onCancelConversion() {
    if (runningJobs_.empty()) {
        return;
    }
    const std::vector<inspect::SourceItem*> cancelled = runningJobs_;
    stopRunningTools();
    for (const inspect::SourceItem* job : cancelled) {
        if (job->row >= 0) {
            setStatus(job->row, std::string(kCancelledStatus));
        }
    }
    summary_.cancelled += cancelled.size();
    summary_.notStarted += pendingJobs_.size();
    pendingJobs_.clear();
    finishedJobs_.clear();
    if (joinRecord_) {
        cancelJoinRun();
    }
    closeProgressWindow();
}

void ConversionRun::onSetPriority(int priorityClass) {
    if (runningJobs_.empty()) {
        return;
    }
    settings_.conversionPriority = priorityClass;
    for (inspect::SourceItem* job : runningJobs_) {
        if (job->tool) {
            job->tool->setPriority(static_cast<platform::PriorityClass>(priorityClass));
        }
    }
}

// A lower count never stops a running job; it only delays the next start.
void ConversionRun::onSetThreads(int count) {
    settings_.conversionThreads =
        std::clamp(count, settings::kFewestConversionThreads, settings::kMostConversionThreads);
    const bool joining = joinRecord_ && joinRecord_->stage == JoinStage::Combining;
    if (running() && !joining) {
        continueRun();
    }
}

void ConversionRun::onOpenOutputFolder() {
    if (!outputFolder_.empty() && app::isExistingFolder(outputFolder_)) {
        services_.shell.open(outputFolder_);
    }
}

// Ends the running tools and deletes what they wrote.
void ConversionRun::stopRunningTools() {
    for (inspect::SourceItem* job : runningJobs_) {
        job->tool.reset();
        deletePartialOutput(*job);
        job->outputPath.clear();
    }
    runningJobs_.clear();
}

void ConversionRun::showMessage(const std::string& text, MessageIcon icon) {
    frontEnd_.showMessage(app::kApplicationName, text, icon);
}

void ConversionRun::setStatus(int row, const std::string& text) {
    list_.setCell(static_cast<std::size_t>(row), inspect::Column::Status, text);
}

}  // namespace velmora::convert

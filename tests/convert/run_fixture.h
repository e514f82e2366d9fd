#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "convert/conversion_run.h"
#include "convert/run_fakes.h"
#include "convert/tool_job_launcher.h"
#include "settings/settings.h"
#include "support/process_checks.h"
#include "support/temp_folder.h"

namespace velmora::convert {

// Collects every status a row shows, in order.
class StatusRecorder : public inspect::SourceListObserver {
  public:
    explicit StatusRecorder(const inspect::SourceList& list) : list_(list) {}
    void aboutToChange(const inspect::ListChange&) override {}
    void changed(const inspect::ListChange& change) override {
        if (change.kind == inspect::ListChange::Kind::Update) {
            seen[change.first].push_back(list_.cell(change.first, inspect::Column::Status));
        }
    }
    std::map<std::size_t, std::vector<std::string>> seen;

  private:
    const inspect::SourceList& list_;
};

// The program's own launcher, telling which rows it started and how many
// tools ran at most at once.
class RecordingLauncher : public ToolJobLauncher {
  public:
    RecordingLauncher(settings::Settings& settings, app::ToolPaths tools,
                      const inspect::SourceList& list)
        : ToolJobLauncher(settings, std::move(tools)), list_(list) {}

    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override {
        started.push_back(job.row);
        mostAtOnce = std::max(mostAtOnce, runningTools(list_) + 1);
        return ToolJobLauncher::buildCommand(job, format);
    }

    static int runningTools(const inspect::SourceList& list) {
        int running = 0;
        for (std::size_t row = 0; row < list.size(); ++row) {
            running += list.row(row).item->tool ? 1 : 0;
        }
        return running;
    }

    std::vector<int> started;
    int mostAtOnce = 0;

  private:
    const inspect::SourceList& list_;
};

// Places outputs as the program does but runs a script instead of the
// converter tool, with the output path and the source path as its arguments.
// The script stands for the converter tool unless other tools are named.
class ScriptLauncher : public RecordingLauncher {
  public:
    ScriptLauncher(settings::Settings& settings, const std::string& script,
                   const inspect::SourceList& list, std::optional<app::ToolPaths> tools = {})
        : RecordingLauncher(
              settings,
              tools.value_or(app::ToolPaths{script, std::string(VELMORA_BIN_DIR) + "thcvt"}), list),
          script_(script) {}

    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override {
        RecordingLauncher::buildCommand(job, format);
        platform::CommandLine command(script_);
        command.appendFragment(" ").appendArgument(job.outputPath);
        command.appendFragment(" ").appendArgument(job.path);
        return command;
    }

  private:
    std::string script_;
};

// A list, settings and fakes around one run; outputs go to out/ in a
// temporary folder. Fails a test that leaves a descriptor or a child behind.
class RunFixture : public test::LeakCheckedTest {
  protected:
    RunFixture() {
        catalogue::buildCatalogue(catalogue);
        std::filesystem::create_directories(folder / "out");
        settings.destOutputFolderOpt = settings::SpecificFolder;
        settings.destSpecifiedFolder = folder / "out";
        settings.outputToMyDocumentsOnFailure = 0;
        settings.browseOutputFolder = 0;
    }

    // Makes the run; the launcher must outlive it.
    void makeRun(JobLauncher& launcher, SourceLoader load = loadWithoutReader) {
        run = std::make_unique<ConversionRun>(
            list, settings, catalogue, frontEnd,
            RunServices{launcher, shell, power, folder.path(), std::move(load)});
    }

    // Lists a source file (written here) without probing it.
    std::size_t addSource(const std::string& name, int durationSeconds = 10) {
        auto item = inspect::makeSourceItem(test::writeFile(folder / name, "source " + name));
        item->duration = durationSeconds;
        return list.appendSourceRow(std::move(item), 1);
    }

    std::string status(std::size_t row) const { return list.cell(row, inspect::Column::Status); }

    std::string output(const std::string& name) const { return folder / ("out/" + name); }

    catalogue::OutputFormat* format(int id) const { return catalogue::findFormat(catalogue, id); }

    // Handles the run's events until the condition holds; false at the time limit.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            run->toolEvents().waitForEvents(std::chrono::milliseconds(20));
            run->drainToolEvents();
        }
        return true;
    }

    // Drives the run as a front end's event loop would, until it is over;
    // false at the time limit.
    bool runUntilOver(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        return pumpUntil([this] { return !run->running(); }, limit);
    }

    test::TempFolder folder;
    ActionLog log;
    RecordingFrontEnd frontEnd{log};
    FakeShell shell{log};
    FakePowerControl power{log};
    settings::Settings settings;
    catalogue::FormatCatalogue catalogue;
    inspect::SourceList list;
    std::unique_ptr<ConversionRun> run;
};

}  // namespace velmora::convert

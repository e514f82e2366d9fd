#include "cli/cli_app.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/path_helpers.h"
#include "app/tool_paths.h"
#include "app/visible_text.h"
#include "cli/format_choice.h"
#include "cli/join_file_answer.h"
#include "cli/live_view.h"
#include "cli/shell_words.h"
#include "cli/status_lines.h"
#include "cli/terminal_front_end.h"
#include "convert/add_paths.h"
#include "convert/conversion_run.h"
#include "convert/dry_run.h"
#include "convert/dvd_adding.h"
#include "convert/job_list.h"
#include "convert/join_output.h"
#include "convert/join_plan.h"
#include "convert/tool_job_launcher.h"
#include "platform/files.h"
#include "platform/hive_file.h"
#include "platform/interrupt_signal.h"
#include "platform/registry.h"
#include "platform/shell_link.h"
#include "platform/sleep_inhibitor.h"
#include "settings/custom_format_group.h"
#include "settings/settings_store.h"

namespace velmora::cli {

namespace {

constexpr int kDefaultTerminalWidth = 80;
constexpr std::chrono::milliseconds kEventWait{100};

// What the program knows before it reads the command line's sources.
struct Program {
    settings::Settings settings;
    catalogue::FormatCatalogue catalogue;
    std::vector<settings::CustomFormatGroup> groups;
    std::string programFolder;
    std::string converterToolPath;
};

void printError(std::FILE* errors, const std::string& text) {
    std::fprintf(errors, "velmora-cli: %s\n", text.c_str());
}

// velmora-cli never writes the hive, so one it cannot read stays as it is;
// that its settings are not used is said once.
void reportUnusedHive(const std::string& hiveFile, std::FILE* errors) {
    const char* why = nullptr;
    switch (platform::readHiveFile(hiveFile).state) {
        case platform::HiveFileState::Read:
        case platform::HiveFileState::Missing:
            return;
        case platform::HiveFileState::Unparsable:
            why = "it is not in the registry file form";
            break;
        case platform::HiveFileState::TooLarge:
            why = "it is far larger than settings can be";
            break;
        case platform::HiveFileState::Unreadable:
            why = "it cannot be read";
            break;
    }
    printError(errors, "ignoring the settings in " + app::visibleText(hiveFile) + ": " + why +
                           "; the defaults are used");
}

void loadProgram(Program& program, std::FILE* errors) {
    // Where the documents folder is, not made here: a dry run makes nothing,
    // and a run makes the folder when an output goes there.
    program.settings = settings::defaultSettings(platform::documentsFolderLocation());
    catalogue::buildCatalogue(program.catalogue);
    const platform::Registry registry = platform::Registry::forCurrentUser();
    reportUnusedHive(registry.hiveFile(), errors);
    settings::loadSettings(program.settings, program.catalogue, registry);
    program.groups = settings::loadCustomGroups(registry);
    program.programFolder = app::programFolder();
    program.converterToolPath = app::converterToolPath(program.programFolder);
}

void applyOptions(settings::Settings& settings, const CliOptions& options) {
    settings.conversionThreads = options.threads.value_or(settings.conversionThreads);
    settings.conversionPriority = options.priorityClass.value_or(settings.conversionPriority);
    settings.targetExistsOpt = options.targetExistsRule.value_or(settings.targetExistsOpt);
    if (options.outputFolder) {
        settings.destOutputFolderOpt = settings::SpecificFolder;
        settings.destSpecifiedFolder = std::filesystem::absolute(*options.outputFolder);
    }
    if (options.sameFolder) {
        settings.destOutputFolderOpt = settings::SameAsSource;
    }
    settings.browseOutputFolder = options.browse ? 1 : 0;
    if (options.normalize || options.noNormalize) {
        settings.normalizeFile = options.normalize ? 1 : 0;
    }
}

std::string absolutePath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal();
}

// The folder's absolute path, ending with '/' as a chosen folder does.
std::string folderPath(const std::string& folder) {
    std::string path = absolutePath(folder);
    if (!path.ends_with('/')) {
        path.push_back('/');
    }
    return path;
}

int terminalWidth(std::FILE* out) {
    winsize size{};
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return kDefaultTerminalWidth;
}

// One use of velmora-cli after its settings were read.
class Session {
  public:
    Session(Program& program, const CliOptions& options, std::FILE* out, std::FILE* errors)
        : program_(program),
          options_(options),
          out_(out),
          errors_(errors),
          terminal_(isatty(fileno(out)) != 0),
          view_(makeView()),
          joinAnswer_(options.joinFile ? absolutePath(*options.joinFile) : std::string(),
                      options.targetExistsRule == settings::Overwrite),
          frontEnd_(interrupt_, *view_, out, errors, terminal_, options.shutdown, joinAnswer_),
          launcher_(
              program.settings, app::toolPaths(program.programFolder),
              options.dryRun ? convert::PlacementMode::Trial : convert::PlacementMode::Create) {}

    int run(catalogue::OutputFormat& format) {
        const convert::BatchResult added = addSources();
        if (added.cancelled) {
            printError(errors_, "adding the sources was cancelled");
            return kFailed;
        }
        const int addStatus = added.failures > 0 ? kFailed : kSucceeded;
        if (list_.empty()) {
            printError(errors_, "nothing to convert");
            return addStatus == kFailed ? kFailed : kUnusable;
        }
        if (options_.info) {
            printRows();
            return addStatus;
        }
        const int status = !options_.dryRun    ? convert(format)
                           : options_.joinFile ? printJoinPlan(format)
                                               : printPlan(format);
        return status == kSucceeded ? addStatus : status;
    }

  private:
    Program& program_;
    const CliOptions& options_;
    std::FILE* out_;
    std::FILE* errors_;
    bool terminal_;
    platform::InterruptSignal interrupt_;
    inspect::SourceList list_;
    std::unique_ptr<StatusView> view_;
    JoinFileAnswer joinAnswer_;
    TerminalFrontEnd frontEnd_;
    convert::ToolJobLauncher launcher_;

    std::unique_ptr<StatusView> makeView() {
        if (terminal_) {
            return std::make_unique<LiveView>(list_, out_, terminalWidth(out_));
        }
        return std::make_unique<StatusLines>(list_, out_);
    }

    // DVD titles as Add DVD adds them, then files as Add Files adds them and
    // folders as Add Folder searches them. A DVD folder without DVD video
    // counts as a source that could not be added.
    convert::BatchResult addSources() {
        const inspect::SourceContext source{program_.converterToolPath, program_.programFolder,
                                            program_.settings.requestAudioIndex,
                                            inspect::makeSourceReader};
        convert::BatchResult result;
        for (const std::string& given : options_.dvdFolders) {
            const convert::DvdAddResult added =
                convert::addDvd(folderPath(given), list_, source, frontEnd_);
            result.failures += added.failures + (added.foundVideo ? 0 : 1);
            if (added.cancelled) {
                result.cancelled = true;
                return result;
            }
        }
        if (options_.sources.empty()) {
            return result;
        }
        const convert::BatchResult files = addFiles(source);
        return {result.failures + files.failures, files.cancelled};
    }

    convert::BatchResult addFiles(const inspect::SourceContext& source) {
        const convert::AddingContext adding{list_, source, program_.settings,
                                            platform::resolveShortcut, frontEnd_};
        return convert::searchAndAdd(
            [&](std::vector<std::string>& paths) {
                for (const std::string& given : options_.sources) {
                    const std::string path = absolutePath(given);
                    if (app::isExistingFolder(path)) {
                        convert::collectFolderFiles(paths, path, program_.settings,
                                                    adding.resolveShortcut);
                    } else {
                        paths.push_back(path);
                    }
                }
            },
            adding);
    }

    void printRows() {
        for (std::size_t row = 0; row < list_.size(); ++row) {
            std::string line;
            for (std::size_t column = 0; column < inspect::kColumnCount; ++column) {
                line += (column == 0 ? "" : "\t") +
                        app::visibleText(list_.cell(row, static_cast<inspect::Column>(column)));
            }
            std::fprintf(out_, "%s\n", line.c_str());
        }
    }

    int printPlan(catalogue::OutputFormat& format) {
        const convert::RunPlan plan =
            convert::planRun(list_, format, program_.catalogue, launcher_);
        if (!plan.error.empty()) {
            printError(errors_, plan.error);
            return kUnusable;
        }
        return printJobs(plan);
    }

    int printJobs(const convert::RunPlan& plan) {
        int status = kSucceeded;
        for (const convert::PlannedJob& planned : plan.jobs) {
            if (!planned.notCreated.empty()) {
                status = kFailed;
                printError(errors_,
                           rowName(*planned.job) + ": " +
                               movedToDocumentsNote(planned.outputPath, planned.notCreated));
            }
            if (planned.command) {
                std::fprintf(out_, "%s\n", commandText(*planned.command).c_str());
                continue;
            }
            status = kFailed;
            printError(errors_, jobName(*planned.job) + ": " +
                                    (planned.error.empty() ? "no tool can convert to this format"
                                                           : app::visibleText(planned.error)));
        }
        return status;
    }

    // A job's line: the tool line as the program renders it, or with --shell
    // a line of POSIX sh.
    std::string commandText(const platform::CommandLine& command) const {
        return options_.shell ? shellCommandLine(command.arguments()) : command.text();
    }

    // A row's name; the joining job is named by the joined file.
    static std::string jobName(const inspect::SourceItem& job) {
        return job.kind == inspect::SourceKind::JoinList ? app::fileNamePart(job.outputPath)
                                                         : rowName(job);
    }

    // Refuses as the joining run refuses, then plans it.
    int printJoinPlan(catalogue::OutputFormat& format) {
        if (const std::optional<convert::Refusal> refusal = convert::joinRefusal(format)) {
            frontEnd_.showMessage(app::kApplicationName, refusal->text, refusal->icon);
            return kUnusable;
        }
        const convert::JoinChoice choice =
            convert::chooseJoinOutput(joinAnswer_, format, program_.settings, list_);
        if (!choice.record) {
            reportJoinRefusal(choice.refusal);
            return kUnusable;
        }
        const convert::JoinPlan plan =
            convert::planJoinRun(list_, format, launcher_, program_.settings, *choice.record);
        return printJobs(plan.run);
    }

    // Why the joined file was not taken: the program's message, or what the
    // command line named wrongly.
    void reportJoinRefusal(const std::string& message) {
        if (!message.empty()) {
            frontEnd_.showMessage(app::kApplicationName, message, convert::MessageIcon::Warning);
        } else if (!joinAnswer_.refusal().empty()) {
            printError(errors_, joinAnswer_.refusal());
        }
    }

    int convert(catalogue::OutputFormat& format) {
        convert::ConversionRun run(
            list_, program_.settings, program_.catalogue, frontEnd_,
            {launcher_, platform::systemShell(), platform::systemPowerControl(),
             program_.programFolder, convert::loadSource});
        list_.setObserver(view_.get());
        const int messagesBefore = frontEnd_.messagesShown();
        // The computer stays awake while the sources load and convert.
        const std::unique_ptr<platform::SleepLock> awake =
            platform::systemSleepInhibitor().inhibitSleep(app::kApplicationName,
                                                          app::kSleepLockReason);
        const bool started = run.startConversion(false, options_.joinFile.has_value(), &format);
        while (run.running()) {
            if (interrupt_.take()) {
                run.onCancelConversion();
                break;
            }
            run.toolEvents().waitForEvents(kEventWait);
            run.drainToolEvents();
            view_->tick();
        }
        list_.setObserver(nullptr);
        // A source that could not be loaded shows why in its status and is
        // not converted: the run has failed for it.
        const bool loadFailed = anyNotLoaded();
        if (!started && interrupt_.take()) {
            printError(errors_, "loading the sources was cancelled");
            return kFailed;
        }
        if (!started && !loadFailed) {
            // A refusal was said already; otherwise no source could be converted.
            if (!joinAnswer_.refusal().empty()) {
                reportJoinRefusal({});
            } else if (frontEnd_.messagesShown() == messagesBefore) {
                printError(errors_, "nothing to convert");
            }
            return kUnusable;
        }
        const int status = started ? reportSummary(run.summary()) : kFailed;
        return loadFailed ? kFailed : status;
    }

    bool anyNotLoaded() {
        for (std::size_t row = 0; row < list_.size(); ++row) {
            if (convert::waitsForLoading(list_.item(row))) {
                return true;
            }
        }
        return false;
    }

    int reportSummary(const convert::RunSummary& summary) {
        if (summary.succeeded == summary.jobs && summary.movedToDocuments == 0) {
            return kSucceeded;
        }
        if (summary.cancelled + summary.notStarted > 0) {
            printError(errors_, "the conversion was cancelled");
        }
        std::string counts = std::to_string(summary.succeeded) + " of " +
                             std::to_string(summary.jobs) + " converted, " +
                             std::to_string(summary.failed) + " failed, " +
                             std::to_string(summary.notPlaced) + " skipped, " +
                             std::to_string(summary.cancelled + summary.notStarted) + " cancelled";
        if (summary.movedToDocuments > 0) {
            counts += ", " + std::to_string(summary.movedToDocuments) +
                      " written to the documents folder";
        }
        printError(errors_, counts);
        return kFailed;
    }
};

// The format asked for, or the one stored by the program (MP3 when that is gone).
catalogue::OutputFormat* pickFormat(const CliOptions& options, const Program& program,
                                    const settings::FormatChoices& choices, std::FILE* errors) {
    if (!options.formatId && !options.formatName) {
        const FormatPick stored = formatWithId(program.settings.outputFormatId, choices);
        return stored.format != nullptr
                   ? stored.format
                   : catalogue::findFormat(program.catalogue, catalogue::kMp3FormatId);
    }
    const FormatPick asked = options.formatId ? formatWithId(*options.formatId, choices)
                                              : formatNamed(*options.formatName, choices);
    if (asked.format == nullptr) {
        printError(errors, asked.error);
    }
    return asked.format;
}

}  // namespace

int runCli(const CliOptions& options, std::FILE* out, std::FILE* errors) {
    if (options.help) {
        std::fputs(helpText().c_str(), out);
        return kSucceeded;
    }
    Program program;
    loadProgram(program, errors);
    const settings::FormatChoices choices(program.catalogue, program.groups);
    if (options.listFormats) {
        std::fputs(formatListing(choices).c_str(), out);
        return kSucceeded;
    }
    applyOptions(program.settings, options);
    catalogue::OutputFormat* format = pickFormat(options, program, choices, errors);
    if (format == nullptr) {
        return kUnusable;
    }
    return Session(program, options, out, errors).run(*format);
}

}  // namespace velmora::cli

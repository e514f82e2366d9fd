#include "convert/job_list.h"

namespace velmora::convert {

bool takesPart(const inspect::SourceList& list, std::size_t row, bool selectedOnly) {
    return !selectedOnly || list.row(row).selected;
}

bool waitsForLoading(const inspect::SourceItem& item) {
    return item.needsLoading && !item.loaded;
}

std::vector<inspect::SourceItem*> buildJobList(inspect::SourceList& list, bool selectedOnly,
                                               const catalogue::OutputFormat& format) {
    const bool groupRun = format.category == catalogue::FormatCategory::CustomGroup;
    std::vector<inspect::SourceItem*> jobs;
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (!takesPart(list, row, selectedOnly)) {
            continue;
        }
        inspect::SourceItem& item = list.item(row);
        item.outputPath.clear();
        if (waitsForLoading(item)) {
            continue;
        }
        list.setCell(row, inspect::Column::Status, {});
        if (!groupRun || item.isGroupRow) {
            item.row = static_cast<int>(row);
            item.percent = 0;
            item.tool.reset();
            jobs.push_back(&item);
        }
    }
    return jobs;
}

std::vector<inspect::SourceItem*> beginJobs(inspect::SourceList& list, bool selectedOnly,
                                            const catalogue::OutputFormat& format,
                                            JobLauncher& launcher) {
    launcher.clearReservedOutputs();
    launcher.reserveSources(listedSourceFiles(list));
    return buildJobList(list, selectedOnly, format);
}

std::vector<std::string> listedSourceFiles(const inspect::SourceList& list) {
    std::vector<std::string> files;
    for (std::size_t row = 0; row < list.size(); ++row) {
        const inspect::SourceItem& item = *list.row(row).item;
        files.push_back(item.path);
        if (!item.tempPath.empty()) {
            files.push_back(item.tempPath);
        }
    }
    return files;
}

catalogue::OutputFormat* jobFormat(const inspect::SourceItem& job,
                                   catalogue::OutputFormat* runFormat,
                                   const catalogue::FormatCatalogue& catalogue) {
    if (job.isGroupRow && job.groupFormat != nullptr) {
        return catalogue::findFormat(catalogue, job.groupFormat->id);
    }
    return runFormat;
}

}  // namespace velmora::convert

#include "convert/job_list.h"

namespace velmora::convert {

std::vector<inspect::SourceItem*> buildJobList(inspect::SourceList& list, bool selectedOnly,
                                               const catalogue::OutputFormat& format) {
    const bool groupRun = format.category == catalogue::FormatCategory::CustomGroup;
    std::vector<inspect::SourceItem*> jobs;
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (selectedOnly && !list.row(row).selected) {
            continue;
        }
        inspect::SourceItem& item = list.item(row);
        item.outputPath.clear();
        if (item.needsLoading && !item.loaded) {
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

catalogue::OutputFormat* jobFormat(const inspect::SourceItem& job,
                                   catalogue::OutputFormat* runFormat,
                                   const catalogue::FormatCatalogue& catalogue) {
    if (job.isGroupRow && job.groupFormat != nullptr) {
        return catalogue::findFormat(catalogue, job.groupFormat->id);
    }
    return runFormat;
}

}  // namespace velmora::convert

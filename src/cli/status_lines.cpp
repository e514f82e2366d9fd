#include "cli/status_lines.h"

#include "convert/job_status.h"

namespace velmora::cli {

void StatusLines::statusChanged(std::size_t row) {
    const inspect::SourceItem& item = *list_.row(row).item;
    const std::string& status = list_.cell(row, inspect::Column::Status);
    Shown& shown = shown_[&item];
    if (status == shown.status) {
        return;
    }
    shown.status = status;
    if (status.empty()) {
        return;
    }
    if (convert::isProgressStatus(status)) {
        const auto now = std::chrono::steady_clock::now();
        if (now - shown.progressAt < kProgressInterval) {
            return;
        }
        shown.progressAt = now;
    }
    std::fprintf(out_, "%s: %s\n", rowName(item).c_str(), status.c_str());
    std::fflush(out_);
}

void StatusLines::runTitle(std::string_view title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    std::fprintf(out_, "%s\n", title_.c_str());
    std::fflush(out_);
}

}  // namespace velmora::cli

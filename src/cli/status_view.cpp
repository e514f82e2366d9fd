#include "cli/status_view.h"

#include "app/path_helpers.h"
#include "convert/format_title.h"

namespace velmora::cli {

std::string rowName(const inspect::SourceItem& item) {
    std::string name = app::fileNamePart(item.path);
    if (item.isGroupRow && item.groupFormat != nullptr) {
        name += " to " + convert::formatTitleName(*item.groupFormat);
    }
    return name;
}

}  // namespace velmora::cli

#include "inspect/source_item.h"

#include <cstdio>

#include "app/path_helpers.h"
#include "platform/ascii_case.h"

namespace velmora::inspect {

std::unique_ptr<SourceItem> makeSourceItem(std::string_view path) {
    auto item = std::make_unique<SourceItem>();
    item->path = path;
    item->extension = lowerCaseExtension(path);
    return item;
}

std::string lowerCaseExtension(std::string_view path) {
    return platform::asciiLower(app::extensionPart(path).value_or(".").substr(1));
}

std::string sourceFilePath(const SourceItem& item) {
    if (item.kind != SourceKind::DvdTitle) {
        return item.path;
    }
    char name[32];
    std::snprintf(name, sizeof name, "VTS_%02d_1.VOB", item.vtsNumber);
    return item.dvdFolder + name;
}

std::string sourceKey(const SourceItem& item) {
    if (item.kind == SourceKind::DvdTitle) {
        return "DVD:" + item.dvdFolder + std::to_string(item.vtsNumber);
    }
    return item.path;
}

}  // namespace velmora::inspect

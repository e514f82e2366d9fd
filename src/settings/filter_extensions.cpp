#include "settings/filter_extensions.h"

#include "platform/ascii_case.h"
#include "settings/split_list.h"

namespace velmora::settings {

void rebuildFilterExtensions(Settings& settings) {
    settings.filterExtensions.clear();
    if (settings.enableExtFilter == 0) {
        return;
    }
    settings.filterExtensions = splitList(platform::asciiLower(settings.filterExts), ',');
}

}  // namespace velmora::settings

#include "settings/filter_extensions.h"

#include <algorithm>

#include "settings/split_list.h"

namespace velmora::settings {

void rebuildFilterExtensions(Settings& settings) {
    settings.filterExtensions.clear();
    if (settings.enableExtFilter == 0) {
        return;
    }
    std::string lower = settings.filterExts;
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    settings.filterExtensions = splitList(lower, ',');
}

}  // namespace velmora::settings

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/path_batch.h"
#include "convert/path_collection.h"
#include "convert/run_front_end.h"
#include "inspect/add_source.h"
#include "inspect/source_list.h"
#include "settings/settings.h"

namespace velmora::convert {

// What adding folders and dropped paths works with.
struct AddingContext {
    inspect::SourceList& list;
    const inspect::SourceContext& source;
    const settings::Settings& settings;
    ShortcutResolver resolveShortcut;  // platform::resolveShortcut; empty: not resolved
    RunFrontEnd& frontEnd;
};

// Appends the paths a search finds to the list it is given.
using PathSearch = std::function<void(std::vector<std::string>& paths)>;

// Shows a progress window reading "Searching files..." while the search runs,
// then adds what it found in one batch in the same window. Finding nothing
// closes the window without a message.
BatchResult searchAndAdd(const PathSearch& search, const AddingContext& context);

// Add Folder: every accepted file of the folder's tree.
BatchResult addFolderTree(std::string_view folder, const AddingContext& context);

// A drop: the trees of dropped folders and the dropped files that the filter
// accepts, in the order of the drop.
BatchResult addDroppedPaths(const std::vector<std::string>& dropped, const AddingContext& context);

}  // namespace velmora::convert

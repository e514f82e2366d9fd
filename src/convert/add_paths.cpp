#include "convert/add_paths.h"

#include "app/message_pump.h"
#include "app/path_helpers.h"

namespace velmora::convert {

BatchResult searchAndAdd(const PathSearch& search, const AddingContext& context) {
    app::pumpMessages();
    std::unique_ptr<app::ProgressWindow> window = context.frontEnd.openProgressWindow();
    window->setStatusText("Searching files...");
    app::pumpMessages();

    std::vector<std::string> paths;
    search(paths);
    if (paths.empty()) {
        window->close();
        return {};
    }
    return addPathList(paths, std::move(window), context.list, context.source, context.frontEnd);
}

BatchResult addFolderTree(std::string_view folder, const AddingContext& context) {
    return searchAndAdd(
        [&](std::vector<std::string>& paths) {
            collectFolderFiles(paths, folder, context.settings, context.resolveShortcut);
        },
        context);
}

BatchResult addDroppedPaths(const std::vector<std::string>& dropped, const AddingContext& context) {
    return searchAndAdd(
        [&](std::vector<std::string>& paths) {
            for (const std::string& name : dropped) {
                if (app::isExistingFolder(name)) {
                    collectFolderFiles(paths, name, context.settings, context.resolveShortcut);
                } else if (auto accepted =
                               acceptPath(name, context.settings, context.resolveShortcut)) {
                    paths.push_back(std::move(*accepted));
                }
            }
        },
        context);
}

}  // namespace velmora::convert

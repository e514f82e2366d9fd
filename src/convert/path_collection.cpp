#include "convert/path_collection.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "app/path_helpers.h"
#include "inspect/source_item.h"

namespace velmora::convert {

namespace {

struct FolderEntries {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

std::string childPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path.append(name);
}

// The folder's subfolders and regular files (symbolic links followed), each
// sorted by name.
FolderEntries readFolder(std::string_view folder) {
    FolderEntries entries;
    DIR* stream = opendir(std::string(folder).c_str());
    if (stream == nullptr) {
        return entries;
    }
    while (const dirent* entry = readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = childPath(folder, name);
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            entries.folders.push_back(path);
        } else if (S_ISREG(status.st_mode)) {
            entries.files.push_back(path);
        }
    }
    closedir(stream);
    std::ranges::sort(entries.folders);
    std::ranges::sort(entries.files);
    return entries;
}

using FolderIdentity = std::pair<dev_t, ino_t>;

void collectFoldersBelow(std::vector<std::string>& folders, std::set<FolderIdentity>& seen,
                         const std::string& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        !seen.insert({status.st_dev, status.st_ino}).second) {
        return;
    }
    folders.push_back(folder);
    for (const std::string& subfolder : readFolder(folder).folders) {
        collectFoldersBelow(folders, seen, subfolder);
    }
}

bool passesFilter(std::string_view path, const settings::Settings& settings) {
    const std::string extension = inspect::lowerCaseExtension(path);
    return !extension.empty() && std::ranges::find(settings.filterExtensions, extension) !=
                                     settings.filterExtensions.end();
}

bool isShortcut(std::string_view path) {
    return inspect::lowerCaseExtension(path) == "lnk";
}

}  // namespace

std::optional<std::string> acceptPath(std::string_view path, const settings::Settings& settings,
                                      const ShortcutResolver& resolveShortcut) {
    std::string candidate(path);
    if (!settings.enableExtFilter) {
        return candidate;
    }
    for (int hops = 0; hops <= kMaxShortcutHops; ++hops) {
        if (passesFilter(candidate, settings)) {
            return candidate;
        }
        if (!isShortcut(candidate) || !resolveShortcut) {
            return std::nullopt;
        }
        std::optional<std::string> target = resolveShortcut(candidate);
        if (!target) {
            return std::nullopt;
        }
        candidate = std::move(*target);
    }
    return std::nullopt;
}

std::vector<std::string> collectFolders(std::string_view folder) {
    std::vector<std::string> folders;
    std::set<FolderIdentity> seen;
    collectFoldersBelow(folders, seen, std::string(folder));
    return folders;
}

void collectFolderFiles(std::vector<std::string>& paths, std::string_view folder,
                        const settings::Settings& settings,
                        const ShortcutResolver& resolveShortcut) {
    for (const std::string& each : collectFolders(folder)) {
        for (const std::string& file : readFolder(each).files) {
            if (std::optional<std::string> accepted = acceptPath(file, settings, resolveShortcut)) {
                paths.push_back(std::move(*accepted));
            }
        }
    }
}

}  // namespace velmora::convert

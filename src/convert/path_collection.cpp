#include "convert/path_collection.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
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
using FolderVisitor = std::function<void(const std::string& folder, const FolderEntries& entries)>;

// Visits the folder and every folder below it in pre-order (a folder before
// its subfolders, each level sorted by name), reading each folder once. A
// folder already visited (by device and inode) is skipped, so a link cycle
// ends.
void walkFolders(const std::string& folder, std::set<FolderIdentity>& seen,
                 const FolderVisitor& visit) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        !seen.insert({status.st_dev, status.st_ino}).second) {
        return;
    }
    const FolderEntries entries = readFolder(folder);
    visit(folder, entries);
    for (const std::string& subfolder : entries.folders) {
        walkFolders(subfolder, seen, visit);
    }
}

void walkFolders(std::string_view folder, const FolderVisitor& visit) {
    std::set<FolderIdentity> seen;
    walkFolders(std::string(folder), seen, visit);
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
    walkFolders(folder,
                [&](const std::string& each, const FolderEntries&) { folders.push_back(each); });
    return folders;
}

void collectFolderFiles(std::vector<std::string>& paths, std::string_view folder,
                        const settings::Settings& settings,
                        const ShortcutResolver& resolveShortcut) {
    walkFolders(folder, [&](const std::string&, const FolderEntries& entries) {
        for (const std::string& file : entries.files) {
            if (std::optional<std::string> accepted = acceptPath(file, settings, resolveShortcut)) {
                paths.push_back(std::move(*accepted));
            }
        }
    });
}

}  // namespace velmora::convert

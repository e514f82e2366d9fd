#include "written_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include "app/path_helpers.h"
#include "platform/files.h"

namespace velmora::quvex {

namespace {

// The local path an ffmpeg file name stands for: "file:" names are paths;
// "-" and other protocols ("pipe:1", "udp://...") are no file.
std::optional<std::string> localPath(std::string_view name) {
    constexpr std::string_view kFileProtocol = "file:";
    if (name.starts_with(kFileProtocol)) {
        return std::string(name.substr(kFileProtocol.size()));
    }
    if (name.empty() || name == "-") {
        return std::nullopt;
    }
    const std::size_t schemeEnd =
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    if (schemeEnd != 0 && schemeEnd != std::string_view::npos && name[schemeEnd] == ':') {
        return std::nullopt;
    }
    return std::string(name);
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool isDigits(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

// A file name in which one "%d" or "%0Nd" stands for a picture number ("%%"
// is a plain '%'), as an image sequence writer reads it.
std::optional<WrittenFiles::NumberedPattern> WrittenFiles::numberedPattern(
    const std::string& path) {
    NumberedPattern pattern;
    std::string* part = &pattern.prefix;
    bool numbered = false;
    const std::string name = app::fileNamePart(path);
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] != '%') {
            *part += name[at];
            continue;
        }
        const std::size_t end = name.find_first_not_of("0123456789", at + 1);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        if (end == at + 1 && name[end] == '%') {
            *part += '%';
        } else if (name[end] == 'd' && !numbered) {
            std::from_chars(name.data() + at + 1, name.data() + end, pattern.digits);
            pattern.digits = std::max<std::size_t>(1, pattern.digits);
            numbered = true;
            part = &pattern.suffix;
        } else {
            return std::nullopt;
        }
        at = end;
    }
    if (!numbered) {
        return std::nullopt;
    }
    pattern.folder = app::folderPart(path).value_or("");
    return pattern;
}

WrittenFiles::WrittenFiles(const std::vector<std::string>& outputNames,
                           const std::vector<std::string>& inputNames) {
    for (const std::string& name : outputNames) {
        if (std::optional<std::string> path = localPath(name)) {
            if (std::optional<NumberedPattern> pattern = numberedPattern(*path)) {
                patterns_.push_back(*pattern);
            }
            outputPaths_.push_back(std::move(*path));
        }
    }
    for (const std::string& name : inputNames) {
        if (std::optional<std::string> path = localPath(name)) {
            if (std::optional<FileState> state = stateOf(*path)) {
                inputStates_.push_back(*state);
            }
            inputPaths_.push_back(std::move(*path));
        }
    }
    for (const std::string& path : candidatePaths()) {
        if (std::optional<FileState> state = stateOf(path)) {
            before_.emplace(path, *state);
        }
    }
}

std::vector<std::string> WrittenFiles::removeWritten() const {
    std::vector<std::string> removed;
    for (const std::string& path : candidatePaths()) {
        struct stat link {};
        if (lstat(path.c_str(), &link) != 0 || !S_ISREG(link.st_mode)) {
            continue;
        }
        const FileState now = stateFrom(link);
        if (isInput(path, now)) {
            continue;
        }
        const auto before = before_.find(path);
        if (before != before_.end() && sameState(before->second, now)) {
            continue;
        }
        if (platform::deleteFile(path)) {
            removed.push_back(path);
        }
    }
    return removed;
}

std::optional<WrittenFiles::FileState> WrittenFiles::stateOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return stateFrom(status);
}

WrittenFiles::FileState WrittenFiles::stateFrom(const struct stat& status) {
    return FileState{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool WrittenFiles::sameState(const FileState& before, const FileState& after) {
    return before.device == after.device && before.inode == after.inode &&
           before.size == after.size && sameTime(before.modified, after.modified) &&
           sameTime(before.changed, after.changed);
}

// The output paths and every file that now matches one of their patterns.
std::vector<std::string> WrittenFiles::candidatePaths() const {
    std::vector<std::string> paths = outputPaths_;
    for (const NumberedPattern& pattern : patterns_) {
        const std::string folder = pattern.folder.empty() ? "." : pattern.folder;
        const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.c_str()));
        if (!directory) {
            continue;
        }
        while (const dirent* entry = readdir(directory.get())) {
            const std::string_view name = entry->d_name;
            if (name.size() < pattern.prefix.size() + pattern.suffix.size() + pattern.digits ||
                !name.starts_with(pattern.prefix) || !name.ends_with(pattern.suffix)) {
                continue;
            }
            const std::string_view number = name.substr(
                pattern.prefix.size(), name.size() - pattern.prefix.size() - pattern.suffix.size());
            if (isDigits(number)) {
                paths.push_back(pattern.folder + std::string(name));
            }
        }
    }
    std::ranges::sort(paths);
    const auto duplicates = std::ranges::unique(paths);
    paths.erase(duplicates.begin(), duplicates.end());
    return paths;
}

bool WrittenFiles::isInput(const std::string& path, const FileState& state) const {
    return std::ranges::find(inputPaths_, path) != inputPaths_.end() ||
           std::ranges::any_of(inputStates_, [&](const FileState& input) {
               return input.device == state.device && input.inode == state.inode;
           });
}

}  // namespace velmora::quvex

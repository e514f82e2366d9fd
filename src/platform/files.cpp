#include "platform/files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/unique_fd.h"

namespace velmora::platform {

namespace {

std::string terminated(std::string_view path) {
    return std::string(path);
}

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> homeFolder() {
    if (auto home = environmentValue("HOME")) {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::string(entry->pw_dir);
}

// $XDG_CONFIG_HOME when it is an absolute path, else the .config folder of
// the home folder; none without either.
std::optional<std::string> configFolderOf(const std::optional<std::string>& home) {
    if (auto folder = environmentValue("XDG_CONFIG_HOME"); folder && folder->starts_with('/')) {
        return folder;
    }
    if (!home) {
        return std::nullopt;
    }
    return *home + "/.config";
}

// A user-dirs.dirs file holds a few short lines; a larger one is no such file.
constexpr std::size_t kLargestUserDirsFile = 64 * 1024;

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a line
// XDG_DOCUMENTS_DIR="$HOME/…" or XDG_DOCUMENTS_DIR="/absolute/…".
std::optional<std::string> documentsEntry(const std::string& userDirsFile,
                                          const std::string& home) {
    const WholeFile file = readWholeFile(userDirsFile, kLargestUserDirsFile);
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    for (std::string_view rest = file.text(); !rest.empty();) {
        const std::size_t lineEnd = rest.find('\n');
        std::string_view value = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        if (!value.starts_with(kKey)) {
            continue;
        }
        value.remove_prefix(kKey.size());
        const std::size_t end = value.find('"');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        value = value.substr(0, end);
        if (value.starts_with(kHome)) {
            return home + std::string(value.substr(kHome.size()));
        }
        if (value.starts_with('/')) {
            return std::string(value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool isFolder(std::string_view path) {
    const std::optional<FileAttributes> attributes = fileAttributes(path);
    return attributes && attributes->isFolder;
}

// An existing folder, or one created now. Another program (another copy of
// Velmora) may create the same folder at the same moment: that is no failure.
bool haveFolder(std::string_view path) {
    return isFolder(path) || createFolder(path) || (errno == EEXIST && isFolder(path));
}

}  // namespace

std::optional<FileAttributes> fileAttributes(std::string_view path) {
    struct stat info {};
    if (stat(terminated(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileAttributes{S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size),
                          info.st_mtim};
}

std::optional<FileIdentity> fileIdentity(std::string_view path) {
    struct stat info {};
    if (stat(terminated(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

WholeFile readWholeFile(std::string_view path, std::size_t sizeLimit) {
    if (path.find('\0') != std::string_view::npos) {
        return {{}, EINVAL};
    }
    const UniqueFd file(
        open(terminated(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0) {
        return {{}, errno};
    }
    if (!S_ISREG(status.st_mode)) {
        return {{}, S_ISDIR(status.st_mode) ? EISDIR : EINVAL};
    }
    if (static_cast<std::uintmax_t>(status.st_size) > sizeLimit) {
        return {{}, EFBIG};
    }
    WholeFile whole{std::vector<char>(static_cast<std::size_t>(status.st_size)), 0};
    std::size_t filled = 0;
    while (filled < whole.bytes.size()) {
        const ssize_t count =
            readRetrying(file.get(), whole.bytes.data() + filled, whole.bytes.size() - filled);
        if (count < 0) {
            return {{}, errno};
        }
        if (count == 0) {
            break;  // the file shrank meanwhile
        }
        filled += static_cast<std::size_t>(count);
    }
    whole.bytes.resize(filled);
    return whole;
}

bool entryExists(std::string_view path) {
    struct stat info {};
    return lstat(terminated(path).c_str(), &info) == 0;
}

std::optional<std::string> executablePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool createFolder(std::string_view path) {
    return mkdir(terminated(path).c_str(), 0777) == 0;
}

bool createFolderChain(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        // The empty step before a leading '/' is the root, which exists.
        const std::string_view step = slash == 0 ? std::string_view("/") : path.substr(0, slash);
        if (!haveFolder(step)) {
            return false;
        }
    }
    return path.ends_with('/') || haveFolder(path);
}

bool deleteFile(std::string_view path) {
    return unlink(terminated(path).c_str()) == 0;
}

bool folderChainCreatable(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    // The folder whose entries the first missing step would join.
    std::string parent = path.starts_with('/') ? "/" : ".";
    bool missingSeen = false;
    const auto stepCreatable = [&](std::string_view step) {
        const std::string_view name = step.substr(step.rfind('/') + 1);
        if (name.size() > NAME_MAX) {
            return false;
        }
        if (missingSeen || step == "/") {
            return true;
        }
        if (isFolder(step)) {
            parent = std::string(step);
            return true;
        }
        // Anything else there (a file, a dangling link) or an unreachable
        // step stops mkdir; a missing one needs a parent that takes entries.
        if (errno != ENOENT || entryExists(step)) {
            return false;
        }
        missingSeen = true;
        return access(parent.c_str(), W_OK | X_OK) == 0;
    };
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        if (slash > 0 && path[slash - 1] != '/' && !stepCreatable(path.substr(0, slash))) {
            return false;
        }
    }
    return path.ends_with('/') || stepCreatable(path);
}

std::string containingFolder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? "." : std::string(path.substr(0, slash + 1));
}

bool fileCreatable(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::string folder = containingFolder(path);
    if (name.size() > NAME_MAX) {
        return false;
    }
    if (isFolder(folder)) {
        return access(folder.c_str(), W_OK | X_OK) == 0;
    }
    return folderChainCreatable(folder);
}

bool fileDeletable(std::string_view path) {
    struct stat info {};
    if (lstat(terminated(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return false;
    }
    return access(containingFolder(path).c_str(), W_OK | X_OK) == 0;
}

std::string temporaryFolder() {
    std::string folder = environmentValue("TMPDIR").value_or("/tmp");
    if (!folder.ends_with('/')) {
        folder.push_back('/');
    }
    return folder;
}

std::optional<std::string> documentsFolder() {
    std::optional<std::string> folder = documentsFolderLocation();
    if (!folder || !createFolderChain(*folder)) {
        return std::nullopt;
    }
    return folder;
}

std::optional<std::string> documentsFolderLocation() {
    const std::optional<std::string> home = homeFolder();
    if (!home) {
        return std::nullopt;
    }
    const std::string configHome = *configFolderOf(home);
    std::string folder =
        documentsEntry(configHome + "/user-dirs.dirs", *home).value_or(*home + "/Documents");
    while (folder.size() > 1 && folder.ends_with('/')) {
        folder.pop_back();
    }
    return folder;
}

std::optional<std::string> configFolder() {
    return configFolderOf(homeFolder());
}

std::optional<std::uint64_t> freeSpace(std::string_view path) {
    struct statvfs volume {};
    if (statvfs(terminated(path).c_str(), &volume) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

bool copyModificationTime(std::string_view source, std::string_view target) {
    const std::optional<FileAttributes> attributes = fileAttributes(source);
    if (!attributes) {
        return false;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, attributes->modified};
    return utimensat(AT_FDCWD, terminated(target).c_str(), times, 0) == 0;
}

}  // namespace velmora::platform

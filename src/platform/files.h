#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// What the file system tells about a path (symbolic links followed).
struct FileAttributes {
    bool isFolder = false;
    std::uint64_t size = 0;
    timespec modified{};
};

std::optional<FileAttributes> fileAttributes(std::string_view path);

// What tells one file from every other: its device and inode (symbolic links
// followed). Two paths with the same identity name the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

std::optional<FileIdentity> fileIdentity(std::string_view path);

// What reading a whole file gave: its bytes, in a buffer of exactly their
// size, or the error number of what failed.
struct WholeFile {
    std::vector<char> bytes;
    int error = 0;

    std::string_view text() const { return {bytes.data(), bytes.size()}; }
};

// Reads a whole regular file of at most sizeLimit bytes. Errors: those of
// opening or reading it (ENOENT: nothing there), EISDIR for a folder, EINVAL
// for anything else that is no regular file (a pipe, a device: opening never
// waits for a writer), EFBIG for a larger file.
WholeFile readWholeFile(std::string_view path, std::size_t sizeLimit);

// Whether anything, a dangling symbolic link included, has this name.
bool entryExists(std::string_view path);

// The full path of the running executable; none when it cannot be read.
std::optional<std::string> executablePath();

// Creates one folder (mode 0777 before the umask); false when that fails,
// an existing folder included.
bool createFolder(std::string_view path);

// Creates every missing folder of the path from the root down; each part that
// exists must be a folder. A path ending with '/' ends at its last folder,
// otherwise its last part is a folder too. A path starting with '/' starts at
// the root; an empty path fails.
bool createFolderChain(std::string_view path);

// Removes a file (not a folder); false when nothing was removed.
bool deleteFile(std::string_view path);

// The folder that holds the path's last part: the path up to and with its last
// '/', or "." for a bare name.
std::string containingFolder(std::string_view path);

// Forecasts for a trial that must leave the disk as it is: whether the call
// named would succeed now, as far as the file system's entries and the
// permissions tell.
// createFolderChain: each existing step is a folder, the first missing one
// can be added to its parent, and no step's name is too long.
bool folderChainCreatable(std::string_view path);
// Creating a new file at the path (once whatever is there is gone): its folder
// takes new entries or can be made, and the name is not too long.
bool fileCreatable(std::string_view path);
// deleteFile: something other than a folder is there, in a folder that lets
// entries be removed.
bool fileDeletable(std::string_view path);

// The system's temporary folder: $TMPDIR, else /tmp, ending with '/'.
std::string temporaryFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of the user's user-dirs.dirs,
// else $HOME/Documents; created when missing. Ends with no '/'. None when no
// home folder is known or the folder cannot be made.
std::optional<std::string> documentsFolder();

// Where the user's documents folder is, as documentsFolder finds it, without
// making it. None when no home folder is known.
std::optional<std::string> documentsFolderLocation();

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config. Ends with no '/'. None when no home folder is known.
std::optional<std::string> configFolder();

// Bytes free to the user on the volume that holds the path.
std::optional<std::uint64_t> freeSpace(std::string_view path);

// Gives target the modification time of source. Linux has no call that sets
// a creation time, so that one is left as it is.
bool copyModificationTime(std::string_view source, std::string_view target);

}  // namespace velmora::platform

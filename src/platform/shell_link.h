#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Reads a Windows shell shortcut (a ".lnk" file in the Shell Link binary
// format) and gives the path of its target on this system; none when the file
// is not a well-formed shortcut or records no target that exists here.
//
// A shortcut records its target twice: as a path relative to the shortcut's
// own folder and as the absolute path it had on the machine that made it.
// - The relative path comes first: it keeps working when the shortcut travels
//   with its files (a copied folder, a USB stick). Its '\' separators become
//   '/', "." and ".." are resolved on the text, as Windows resolves them, and
//   it counts only when something exists there.
// - The absolute path is a Windows path: a drive letter ("C:\Media\clip.mp4")
//   or a network share ("\\server\share\clip.mp4"). Neither names anything
//   here, and guessing where that drive is mounted could pick a wrong file, so
//   such a path gives no target. Only an absolute path already in this system's
//   form (starting with '/') is taken, when it exists.
//
// Texts in the system code page are read as Windows-1252; Unicode texts as
// UTF-16LE. Files over 1 MiB, and anything but a regular file, are refused
// without being read. A target that is itself a shortcut is returned as it
// is: the caller follows chains, and must bound them since a chain may loop.
std::optional<std::string> resolveShortcut(std::string_view shortcutPath);

}  // namespace velmora::platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform::cd {

// The one file whose raw sectors a cue sheet's tracks read: the name of its
// FILE statement of type BINARY (keywords in capitals, as libcdio reads
// them), made absolute by the sheet's folder (which
// ends with '/'). None when the sheet names no file, several files, or a file
// of another type (WAVE, MOTOROLA, MP3): libcdio reads a single BIN file of
// little-endian samples only.
std::optional<std::string> cueDataFile(std::string_view sheet, std::string_view folder);

}  // namespace velmora::platform::cd

#pragma once

#include <cdio/cdio.h>

#include <optional>
#include <string>

namespace velmora::platform::cd {

// A CD image opened by libcdio from its sheet: the handle (null when the
// sheet is refused) and the one file that holds the image's sectors.
struct OpenedImage {
    CdIo_t* cdio = nullptr;
    std::optional<std::string> data;
};

// Opens a cdrdao TOC sheet. Tracks kept in several files are refused: libcdio
// places every track by its offset in its own file, so they would overlap.
OpenedImage openTocSheet(const std::string& path);

// Opens a cue sheet with the BIN file its FILE statement names; a sheet of
// several files, or of a file other than a BIN file, is refused.
OpenedImage openCueSheet(const std::string& path);

}  // namespace velmora::platform::cd

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform::cd {

// A cdrdao TOC sheet with every relative file name of its FILE, AUDIOFILE and
// DATAFILE statements made absolute by the sheet's folder (which ends with
// '/'): libcdio looks for them from the working folder, not from the sheet's.
struct TocRewrite {
    std::string sheet;
    std::vector<std::string> files;  // the statements' files, absolute, in order
    bool operator==(const TocRewrite&) const = default;
};

// None when the sheet cannot be rewritten safely (a folder holding '"' or
// '\', a name that is never closed).
std::optional<TocRewrite> tocWithAbsoluteFiles(std::string_view sheet, std::string_view folder);

}  // namespace velmora::platform::cd

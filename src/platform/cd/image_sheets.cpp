#include "platform/cd/image_sheets.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "platform/cd/cue_sheet.h"
#include "platform/cd/toc_sheet.h"
#include "platform/descriptor_io.h"
#include "platform/files.h"
#include "platform/unique_fd.h"

namespace velmora::platform::cd {

namespace {

// A cue or TOC sheet is at most this large.
constexpr std::size_t kLargestSheet = 1024 * 1024;

std::string sheetFolder(const std::string& path) {
    std::string folder = containingFolder(path);
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

// Whether libcdio finds the data file itself: it reads the sectors of
// NAME.cue from NAME.bin, whatever the sheet says.
bool namedLikeTheSheet(const std::string& path, const std::string& data) {
    constexpr std::string_view kSheetExtension = ".cue";
    if (!path.ends_with(kSheetExtension)) {
        return false;
    }
    const std::optional<FileIdentity> sheetsOwn =
        fileIdentity(path.substr(0, path.size() - kSheetExtension.size()) + ".bin");
    return sheetsOwn && sheetsOwn == fileIdentity(data);
}

}  // namespace

// The sheet is read through a copy whose file names are absolute, since
// libcdio looks for relative ones in the working folder. The copy is made in
// the temporary folder and goes once libcdio has read it.
OpenedImage openTocSheet(const std::string& path) {
    const WholeFile sheet = readWholeFile(path, kLargestSheet);
    const std::optional<TocRewrite> rewritten =
        tocWithAbsoluteFiles(sheet.text(), sheetFolder(path));
    if (sheet.error != 0 || !rewritten ||
        std::ranges::adjacent_find(rewritten->files, std::not_equal_to{}) !=
            rewritten->files.end()) {
        return {};
    }
    std::string copy = temporaryFolder() + "velmora-XXXXXX.toc";
    const UniqueFd fd(mkstemps(copy.data(), 4));
    if (!fd) {
        return {};
    }
    CdIo_t* cdio =
        writeAll(fd.get(), rewritten->sheet) ? cdio_open(copy.c_str(), DRIVER_CDRDAO) : nullptr;
    deleteFile(copy);
    if (rewritten->files.empty()) {
        return {cdio, std::nullopt};
    }
    return {cdio, rewritten->files.front()};
}

// When libcdio would read another file than the sheet names, it is shown a
// folder of its own in which a sheet and a BIN file named alike lead to the
// real ones. libcdio holds the BIN file open once it has read the sheet, and
// the folder goes at once.
OpenedImage openCueSheet(const std::string& path) {
    const WholeFile sheet = readWholeFile(path, kLargestSheet);
    const std::optional<std::string> data = cueDataFile(sheet.text(), sheetFolder(path));
    if (sheet.error != 0 || !data) {
        return {};
    }
    if (namedLikeTheSheet(path, *data)) {
        return {cdio_open(path.c_str(), DRIVER_BINCUE), data};
    }
    std::string folder = temporaryFolder() + "velmora-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    const std::string linkedSheet = folder + "/disc.cue";
    const std::string linkedData = folder + "/disc.bin";
    CdIo_t* cdio = symlink(path.c_str(), linkedSheet.c_str()) == 0 &&
                           symlink(data->c_str(), linkedData.c_str()) == 0
                       ? cdio_open(linkedSheet.c_str(), DRIVER_BINCUE)
                       : nullptr;
    deleteFile(linkedSheet);
    deleteFile(linkedData);
    rmdir(folder.c_str());
    return {cdio, data};
}

}  // namespace velmora::platform::cd

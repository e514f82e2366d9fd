// A CD image's sheet as the disc reader opens it, read as a cue sheet and as
// a cdrdao TOC sheet next to two small BIN files: the table of contents and the
// first sector of every audio track. The TOC sheet's file names made absolute
// stay so when made absolute again.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cd/cd_disc.h"
#include "platform/cd/toc_sheet.h"

// libcdio keeps the name of a FILE statement that it refuses after a track
// and never frees it: a few bytes of its own, no finding of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcdio.so\n";
}

namespace {

using namespace velmora::platform::cd;

// A folder of its own holding "disc.bin" (a few sectors of silence) and
// "other.bin" (a few more), in which each input is written as "disc.cue" and
// as "disc.toc".
class SheetFolder {
  public:
    SheetFolder() {
        std::string pattern = "/tmp/velmora-fuzz-cd-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern + "/";
        std::ofstream(path_ + "disc.bin", std::ios::binary) << std::string(4 * kSectorBytes, '\0');
        std::ofstream(path_ + "other.bin", std::ios::binary) << std::string(6 * kSectorBytes, 'o');
    }
    ~SheetFolder() {
        for (const char* name : {"disc.bin", "other.bin", "disc.cue", "disc.toc"}) {
            unlink((path_ + name).c_str());
        }
        rmdir(path_.c_str());
    }

    std::string write(std::string_view name, std::string_view sheet) const {
        const std::string path = path_ + std::string(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << sheet;
        return path;
    }

  private:
    std::string path_;
};

void readDisc(const std::string& sheetPath) {
    const std::unique_ptr<CdDisc> disc = CdDisc::open(sheetPath);
    if (!disc) {
        return;
    }
    int previous = 0;
    std::vector<std::uint8_t> sector(kSectorBytes);
    for (const CdTrack& track : disc->tracks()) {
        if (track.number <= previous || track.sectorCount == 0 || track.firstSector < 0) {
            std::abort();
        }
        previous = track.number;
        if (track.audio) {
            disc->readAudioSectors(track.firstSector, 1, sector.data());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SheetFolder folder;
    const std::string_view sheet(reinterpret_cast<const char*>(data), size);
    if (const std::optional<TocRewrite> absolute = tocWithAbsoluteFiles(sheet, "/fuzz/")) {
        if (tocWithAbsoluteFiles(absolute->sheet, "/fuzz/") != absolute) {
            std::abort();
        }
    }
    readDisc(folder.write("disc.cue", sheet));
    readDisc(folder.write("disc.toc", sheet));
    return 0;
}

#include "platform/cd/cd_disc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ascii_case.h"
#include "platform/cd/toc_sheet.h"
#include "platform/descriptor_io.h"
#include "platform/files.h"
#include "platform/unique_fd.h"

namespace velmora::platform::cd {

namespace {

// On a CD Extra the data session follows the audio session after a lead-out,
// a lead-in and a pregap: the last audio track ends this many sectors before
// the data track starts.
constexpr std::uint32_t kSessionGapSectors = 11400;

// libcdio reports what it finds odd on standard error; the program shows
// nothing of it. Its start-up runs once, before any disc is opened.
void startLibcdio() {
    static std::once_flag started;
    std::call_once(started, [] {
        cdio_log_set_handler([](cdio_log_level_t, const char*) {});
        cdio_init();
    });
}

std::string lowerExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return asciiLower(path.substr(dot + 1));
}

bool isBlockDevice(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISBLK(status.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The libcdio driver for the path: the system's CD drives for a block device,
// the image format's own for an image; none for anything else.
driver_id_t driverFor(const std::string& path) {
    if (isBlockDevice(path)) {
        return DRIVER_DEVICE;
    }
    if (!isRegularFile(path)) {
        return DRIVER_UNKNOWN;
    }
    const std::string extension = lowerExtension(path);
    if (extension == "cue") {
        return DRIVER_BINCUE;
    }
    if (extension == "toc") {
        return DRIVER_CDRDAO;
    }
    return DRIVER_UNKNOWN;
}

// A TOC sheet is at most this large.
constexpr std::size_t kLargestTocSheet = 1024 * 1024;

// Opens a cdrdao TOC sheet through a copy whose file names are absolute,
// since libcdio looks for relative ones in the working folder. The copy is
// made in the temporary folder and goes once libcdio has read it.
CdIo_t* openTocSheet(const std::string& path) {
    const WholeFile sheet = readWholeFile(path, kLargestTocSheet);
    std::string folder = containingFolder(path);
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    const std::optional<std::string> rewritten = tocWithAbsoluteFiles(sheet.text(), folder);
    if (sheet.error != 0 || !rewritten) {
        return nullptr;
    }
    std::string copy = temporaryFolder() + "velmora-XXXXXX.toc";
    const UniqueFd fd(mkstemps(copy.data(), 4));
    if (!fd) {
        return nullptr;
    }
    CdIo_t* cdio =
        writeAll(fd.get(), *rewritten) ? cdio_open(copy.c_str(), DRIVER_CDRDAO) : nullptr;
    deleteFile(copy);
    return cdio;
}

// The first sector of the last session, when the disc has more than one.
std::optional<lsn_t> lastSessionStart(CdIo_t* cdio) {
    lsn_t start = 0;
    if (cdio_get_last_session(cdio, &start) != DRIVER_OP_SUCCESS || start <= 0) {
        return std::nullopt;
    }
    return start;
}

// The disc's tracks as libcdio reads its table of contents. An audio track
// that the data session of a CD Extra follows ends before the session gap.
std::vector<CdTrack> readTracks(CdIo_t* cdio) {
    std::vector<CdTrack> tracks;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
        return tracks;
    }
    const std::optional<lsn_t> dataSession = lastSessionStart(cdio);
    for (int number = first; number < first + count && number <= CDIO_CD_MAX_TRACKS; ++number) {
        const auto track = static_cast<track_t>(number);
        const lsn_t start = cdio_get_track_lsn(cdio, track);
        lsn_t last = cdio_get_track_last_lsn(cdio, track);
        if (start == CDIO_INVALID_LSN || last == CDIO_INVALID_LSN || start < 0 || last < start) {
            continue;
        }
        const bool audio = cdio_get_track_format(cdio, track) == TRACK_FORMAT_AUDIO;
        if (audio && dataSession && last + 1 >= *dataSession &&
            start<*dataSession&& static_cast<std::uint32_t>(*dataSession - start)>
                kSessionGapSectors) {
            last = *dataSession - static_cast<lsn_t>(kSessionGapSectors) - 1;
        }
        tracks.push_back({number, audio, start, static_cast<std::uint32_t>(last - start) + 1});
    }
    return tracks;
}

}  // namespace

struct CdDisc::Device {
    explicit Device(CdIo_t* handle) : cdio(handle) {}
    ~Device() { cdio_destroy(cdio); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    CdIo_t* cdio;
};

std::unique_ptr<CdDisc> CdDisc::open(std::string_view deviceOrImage) {
    const std::string path(deviceOrImage);
    const driver_id_t driver = driverFor(path);
    if (driver == DRIVER_UNKNOWN) {
        return nullptr;
    }
    startLibcdio();
    // libcdio's readers of cue sheets and TOC files go wrong when two threads
    // parse at once (tracks are probed side by side): one opening at a time.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    CdIo_t* cdio = driver == DRIVER_CDRDAO ? openTocSheet(path) : cdio_open(path.c_str(), driver);
    if (cdio == nullptr) {
        return nullptr;
    }
    auto device = std::make_unique<Device>(cdio);
    std::vector<CdTrack> tracks = readTracks(cdio);
    if (tracks.empty()) {
        return nullptr;
    }
    std::optional<std::string> imageData;
    if (const char* source = cdio_get_arg(cdio, "source"); source && driver != DRIVER_DEVICE) {
        imageData = source;
    }
    return std::make_unique<CdDisc>(std::move(device), std::move(tracks), std::move(imageData));
}

CdDisc::CdDisc(std::unique_ptr<Device> device, std::vector<CdTrack> tracks,
               std::optional<std::string> imageData)
    : device_(std::move(device)), tracks_(std::move(tracks)), imageData_(std::move(imageData)) {}

CdDisc::~CdDisc() = default;

const CdTrack* CdDisc::audioTrack(int number) const {
    const auto found = std::ranges::find_if(
        tracks_, [number](const CdTrack& track) { return track.number == number && track.audio; });
    return found == tracks_.end() ? nullptr : &*found;
}

bool CdDisc::readAudioSectors(std::int32_t first, std::uint32_t count, std::uint8_t* buffer) const {
    return cdio_read_audio_sectors(device_->cdio, buffer, first, count) == DRIVER_OP_SUCCESS;
}

bool isCdDiscPath(std::string_view path) {
    return driverFor(std::string(path)) != DRIVER_UNKNOWN;
}

}  // namespace velmora::platform::cd

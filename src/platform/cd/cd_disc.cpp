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
#include "platform/cd/image_sheets.h"
#include "platform/files.h"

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

OpenedImage openImage(const std::string& path, driver_id_t driver) {
    if (driver == DRIVER_CDRDAO) {
        return openTocSheet(path);
    }
    if (driver == DRIVER_BINCUE) {
        return openCueSheet(path);
    }
    return {cdio_open(path.c_str(), driver), std::nullopt};
}

// An image's tracks end with the sectors its file holds: libcdio sizes a TOC
// track that runs to the end of its file by the whole file.
void endWithTheData(std::vector<CdTrack>& tracks, const std::string& data) {
    const std::optional<FileAttributes> attributes = fileAttributes(data);
    const std::uint64_t sectors = attributes ? attributes->size / kSectorBytes : 0;
    std::erase_if(tracks, [&](const CdTrack& track) {
        return static_cast<std::uint64_t>(track.firstSector) >= sectors;
    });
    for (CdTrack& track : tracks) {
        const std::uint64_t left = sectors - static_cast<std::uint64_t>(track.firstSector);
        track.sectorCount =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(track.sectorCount, left));
    }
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
    const OpenedImage image = openImage(path, driver);
    if (image.cdio == nullptr) {
        return nullptr;
    }
    auto device = std::make_unique<Device>(image.cdio);
    std::vector<CdTrack> tracks = readTracks(image.cdio);
    if (image.data) {
        endWithTheData(tracks, *image.data);
    }
    if (tracks.empty()) {
        return nullptr;
    }
    return std::make_unique<CdDisc>(std::move(device), std::move(tracks), image.data);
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

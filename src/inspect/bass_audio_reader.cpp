#include "inspect/bass_audio_reader.h"

#include <algorithm>
#include <climits>

#include "platform/bass/bass.h"

namespace velmora::inspect {

namespace bass = platform::bass;

namespace {

constexpr std::uint32_t kStreamFlags = bass::kUnicode | bass::kStreamDecode;
constexpr std::uint32_t kMusicFlags =
    bass::kUnicode | bass::kMusicDecode | bass::kMusicPrescan | bass::kMusicRamp;

}  // namespace

BassAudioReader::~BassAudioReader() {
    close();
}

void BassAudioReader::close() {
    if (handle_ != 0) {
        isMusic_ ? bass::musicFree(handle_) : bass::streamFree(handle_);
    }
    handle_ = 0;
    isMusic_ = false;
    readFailed_ = false;
}

bool BassAudioReader::open(std::string_view path) {
    close();
    resetProperties();
    handle_ = bass::streamCreateFile(false, path, 0, 0, kStreamFlags);
    if (handle_ == 0) {
        handle_ = bass::musicLoad(false, path, 0, 0, kMusicFlags, 0);
        isMusic_ = handle_ != 0;
        if (handle_ == 0) {
            return false;
        }
    }
    properties_.totalBytes = bass::channelGetLength(handle_, bass::kPosByte);
    const double seconds = bass::channelBytes2Seconds(handle_, properties_.totalBytes);
    properties_.durationSeconds = static_cast<int>(std::max(seconds, 0.0));

    bass::ChannelInfo info;
    if (!bass::channelGetInfo(handle_, info) || info.channels > 2 ||
        (info.flags & (bass::kSample8Bits | bass::kSampleFloat)) != 0) {
        close();
        return false;
    }
    properties_.channels = static_cast<int>(info.channels);
    properties_.outputChannels = properties_.channels;
    properties_.sampleRate = static_cast<int>(info.frequency);
    properties_.bitsPerSample = 16;
    properties_.bytesPerSample = 2;

    const std::uint64_t fileSize = bass::streamGetFilePosition(handle_, bass::kFilePosEnd);
    if (seconds > 0 && fileSize != bass::kFailed64) {
        const double kbps = static_cast<double>(fileSize) / (seconds * 125) + 0.5;
        properties_.bitRateKbps = static_cast<int>(std::min(kbps, double{INT_MAX}));
    } else {
        properties_.bitRateKbps = properties_.sampleRate * properties_.channels * 16 / 1000;
    }
    return true;
}

std::size_t BassAudioReader::read(std::uint8_t* buffer, std::size_t maximumBytes) {
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(maximumBytes, 0x7FFFFFFF));
    const std::uint32_t count = bass::channelGetData(handle_, buffer, length);
    readFailed_ = count == bass::kFailed32;
    return readFailed_ ? 0 : count;
}

std::uint64_t BassAudioReader::position() const {
    return bass::channelGetPosition(handle_, bass::kPosByte);
}

}  // namespace velmora::inspect

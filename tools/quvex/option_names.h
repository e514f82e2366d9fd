#pragma once

#include <string_view>

// The spellings ffmpeg accepts for the options quvex reads or writes.
namespace velmora::quvex::option {

inline constexpr std::string_view kFormat[] = {"-f"};
inline constexpr std::string_view kVideoCodec[] = {"-c:v", "-codec:v", "-vcodec"};
inline constexpr std::string_view kVideoFilter[] = {"-vf", "-filter:v"};
inline constexpr std::string_view kDeinterlace[] = {"-deinterlace"};
inline constexpr std::string_view kSafe[] = {"-safe"};
inline constexpr std::string_view kSampleRate[] = {"-ar"};
inline constexpr std::string_view kChannels[] = {"-ac"};
inline constexpr std::string_view kStrict[] = {"-strict"};
inline constexpr std::string_view kVideoQuality[] = {"-q:v", "-qscale:v"};
inline constexpr std::string_view kVideoBitRate[] = {"-b:v"};
inline constexpr std::string_view kQualityMin[] = {"-qmin"};
inline constexpr std::string_view kQualityMax[] = {"-qmax"};
inline constexpr std::string_view kConstantQuality[] = {"-crf"};
inline constexpr std::string_view kVideoTag[] = {"-tag:v", "-vtag"};
inline constexpr std::string_view kNoVideo[] = {"-vn"};
inline constexpr std::string_view kFirstVideoDisposition[] = {"-disposition:v:0", "-disposition:v"};
inline constexpr std::string_view kTarget[] = {"-target"};
inline constexpr std::string_view kFrameSize[] = {"-s"};
inline constexpr std::string_view kPixelFormat[] = {"-pix_fmt"};
inline constexpr std::string_view kFrameRate[] = {"-r"};
inline constexpr std::string_view kVideoProfile[] = {"-profile:v", "-vprofile"};
inline constexpr std::string_view kAudioFilter[] = {"-af", "-filter:a"};
inline constexpr std::string_view kNoAudio[] = {"-an"};
inline constexpr std::string_view kAudioSync[] = {"-async"};

}  // namespace velmora::quvex::option

#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/helper_process.h"

namespace velmora::test {

// Runs a program installed on the system (ffmpeg, ffprobe) to its end with
// the arguments: its exit status and what it wrote to its output and error.
inline platform::HelperResult runSystemProgram(std::string_view name,
                                               const std::vector<std::string>& arguments) {
    const std::optional<std::string> program = platform::findOnPath(name);
    if (!program) {
        throw std::runtime_error(std::string(name) + " is not installed");
    }
    std::vector<std::string> argv{*program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::optional<platform::HelperResult> result = platform::runHelper(argv);
    if (!result) {
        throw std::runtime_error("cannot start " + *program);
    }
    return std::move(*result);
}

inline platform::HelperResult runSystemFfmpeg(const std::vector<std::string>& arguments) {
    return runSystemProgram("ffmpeg", arguments);
}

// A file of test media made once for all test processes of a build and kept
// under the build folder: `make` writes it to a name of this process, which is
// then renamed into place, so processes that race make the same file in turn.
inline std::string cachedMedia(const std::string& name,
                               const std::function<void(const std::string&)>& make) {
    const std::filesystem::path folder = std::string(VELMORA_BIN_DIR) + "../test-media";
    const std::string path = (folder / name).string();
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::filesystem::create_directories(folder);
    const std::string ownCopy =
        path + "." + std::to_string(getpid()) + name.substr(name.rfind('.'));
    make(ownCopy);
    std::filesystem::rename(ownCopy, path);
    return path;
}

// Media made by the system's ffmpeg from the arguments (all but the output),
// once for all test processes of a build.
inline std::string generatedMedia(const std::string& name,
                                  const std::vector<std::string>& arguments) {
    return cachedMedia(name, [&](const std::string& ownCopy) {
        std::vector<std::string> command{"-v", "error", "-y"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(ownCopy);
        const platform::HelperResult made = runSystemFfmpeg(command);
        if (made.status != 0) {
            throw std::runtime_error("cannot make " + name + ": " + made.output);
        }
    });
}

// A 1-second 320x180 clip with a stereo sound.
inline const std::string& videoClip() {
    static const std::string path = generatedMedia(
        "clip-320x180-stereo.mkv", {"-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25",
                                    "-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-ac",
                                    "2", "-c:v", "mpeg4", "-q:v", "4", "-c:a", "pcm_s16le"});
    return path;
}

// A 1-second stereo tone.
inline const std::string& stereoTone() {
    static const std::string path =
        generatedMedia("tone-stereo.wav", {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100",
                                           "-ac", "2", "-c:a", "pcm_s16le"});
    return path;
}

// A 1-second 320x180 MPEG-4 clip with a stereo AAC sound, in MP4.
inline const std::string& aacClip() {
    static const std::string path = generatedMedia(
        "clip-320x180-aac.mp4", {"-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25",
                                 "-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-ac",
                                 "2", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
    return path;
}

// A 1-second song in MP3 with a 64x64 cover picture.
inline std::string coverSong() {
    return generatedMedia("cover.mp3", {"-f",
                                        "lavfi",
                                        "-i",
                                        "sine=duration=1",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc=size=64x64:duration=0.04",
                                        "-ac",
                                        "2",
                                        "-map",
                                        "0",
                                        "-map",
                                        "1",
                                        "-c:v",
                                        "png",
                                        "-disposition:v:0",
                                        "attached_pic",
                                        "-c:a",
                                        "libmp3lame"});
}

// A second of speech in raw G.722.
inline std::string g722Speech() {
    return generatedMedia("speech.722", {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=16000",
                                         "-ac", "1", "-c:a", "g722", "-f", "g722"});
}

// A second of speech in raw G.723.1.
inline std::string g7231Speech() {
    return generatedMedia("speech.723_1",
                          {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=8000", "-ac", "1",
                           "-c:a", "g723_1", "-b:a", "6300", "-f", "g723_1"});
}

// A second of raw G.729. ffmpeg has no G.729 encoder; its decoder reads any
// run of 10-byte frames.
inline std::string g729Speech() {
    return cachedMedia("speech.729", [](const std::string& ownCopy) {
        std::string frames(800, '\0');
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i] = static_cast<char>(i * 37 + 11);
        }
        std::ofstream(ownCopy, std::ios::binary) << frames;
    });
}

// A copy of a media file at the path (its folders made), which is returned.
inline std::string copyOf(const std::string& media, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(media, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

}  // namespace velmora::test

#pragma once

#include <unistd.h>

#include <filesystem>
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

// Media made by the system's ffmpeg from the arguments (all but the output),
// once for all test processes of a build and kept under the build folder:
// written to a name of this process, then renamed into place, so processes
// that race make the same file in turn.
inline std::string generatedMedia(const std::string& name,
                                  const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = std::string(VELMORA_BIN_DIR) + "../test-media";
    const std::string path = (folder / name).string();
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::filesystem::create_directories(folder);
    const std::string ownCopy =
        path + "." + std::to_string(getpid()) + name.substr(name.rfind('.'));
    std::vector<std::string> command{"-v", "error", "-y"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(ownCopy);
    const platform::HelperResult made = runSystemFfmpeg(command);
    if (made.status != 0) {
        throw std::runtime_error("cannot make " + name + ": " + made.output);
    }
    std::filesystem::rename(ownCopy, path);
    return path;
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

// A copy of a media file at the path (its folders made), which is returned.
inline std::string copyOf(const std::string& media, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(media, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

}  // namespace velmora::test

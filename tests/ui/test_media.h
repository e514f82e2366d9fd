#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/helper_process.h"

namespace velmora::ui::test {

// Media made by the system's ffmpeg from its generators, once for all test
// processes of a build and kept under the build folder: written to a name of
// this process, then renamed into place, so processes that race make the same
// file in turn.
inline std::string generatedMedia(const std::string& name, std::vector<std::string> arguments) {
    const std::filesystem::path folder = std::string(VELMORA_BIN_DIR) + "../test-media/ui";
    const std::string path = (folder / name).string();
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::filesystem::create_directories(folder);
    const std::string ownCopy =
        path + "." + std::to_string(getpid()) + name.substr(name.rfind('.'));
    const std::optional<std::string> ffmpeg = platform::findOnPath("ffmpeg");
    if (!ffmpeg) {
        throw std::runtime_error("no ffmpeg on the path");
    }
    std::vector<std::string> command{*ffmpeg, "-v", "error", "-y"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(ownCopy);
    const auto made = platform::runHelper(command);
    if (!made || made->status != 0) {
        throw std::runtime_error("cannot make " + name);
    }
    std::filesystem::rename(ownCopy, path);
    return path;
}

// A 1-second stereo tone.
inline const std::string& toneFile() {
    static const std::string path =
        generatedMedia("tone.wav", {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-ac",
                                    "2", "-c:a", "pcm_s16le"});
    return path;
}

// A 1-second 320x180 clip with a stereo sound.
inline const std::string& videoClip() {
    static const std::string path =
        generatedMedia("clip.mkv", {"-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25",
                                    "-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-ac",
                                    "2", "-c:v", "mpeg4", "-q:v", "4", "-c:a", "pcm_s16le"});
    return path;
}

// A copy of a media file at the path, which is returned.
inline std::string copyOf(const std::string& media, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(media, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

}  // namespace velmora::ui::test

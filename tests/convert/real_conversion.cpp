#include "real_conversion.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "app/event_queue.h"
#include "convert/converter_command.h"
#include "inspect/add_source.h"
#include "inspect/run_tool.h"
#include "platform/helper_process.h"

namespace velmora::convert::real_media {

namespace {

const std::string kBinFolder = VELMORA_BIN_DIR;
const std::string kConverterTool = kBinFolder + "quvex";
constexpr auto kLongestConversion = std::chrono::minutes(2);

std::string systemTool(std::string_view name) {
    const auto found = platform::findOnPath(name);
    if (!found) {
        throw std::runtime_error("no " + std::string(name) + " on the path");
    }
    return *found;
}

}  // namespace

// Written to a name of this process, then renamed into place, so processes
// that race make the same file in turn.
std::string cachedMedia(const std::string& name, const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = kBinFolder + "../test-media/convert";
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
    if (runSystemFfmpeg(command) != 0) {
        throw std::runtime_error("cannot make " + name);
    }
    std::filesystem::rename(ownCopy, path);
    return path;
}

int runSystemFfmpeg(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{systemTool("ffmpeg")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto result = platform::runHelper(command);
    return result ? result->status : -1;
}

void copyMedia(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

const std::string& videoClip() {
    static const std::string path = cachedMedia(
        "clip-320x180-stereo.mkv", {"-f", "lavfi", "-i", "testsrc=duration=1:size=320x180:rate=25",
                                    "-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100", "-ac",
                                    "2", "-c:v", "mpeg4", "-q:v", "4", "-c:a", "pcm_s16le"});
    return path;
}

const std::string& stereoTone() {
    static const std::string path =
        cachedMedia("tone-stereo.wav", {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=44100",
                                        "-ac", "2", "-c:a", "pcm_s16le"});
    return path;
}

inspect::SourceItem probedSource(const std::string& path) {
    std::unique_ptr<inspect::SourceItem> item = inspect::makeSourceItem(path);
    if (!inspect::runTool(inspect::probeCommand(kConverterTool, path),
                          inspect::ProbeMode{kBinFolder}, *item)) {
        throw std::runtime_error("cannot probe " + path);
    }
    inspect::SourceItem copy;
    std::swap(copy, *item);
    return copy;
}

FinishedJob runConversion(inspect::SourceItem& job, catalogue::OutputFormat& format,
                          settings::Settings& settings) {
    FinishedJob finished;
    const platform::CommandLine line = buildConverterCommand(job, format, settings, kConverterTool);
    finished.commandText = line.text();
    finished.arguments = line.arguments();
    inspect::ToolEventQueue events;
    const app::RunId run = app::newRunId();
    finished.started =
        inspect::runTool(line, inspect::ConversionMode{kBinFolder, {}, events, run}, job);
    const auto deadline = std::chrono::steady_clock::now() + kLongestConversion;
    bool ended = !finished.started;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        events.waitForEvents(std::chrono::milliseconds(100));
        events.drain([&](inspect::ToolEventQueue::Posted& posted) {
            if (const auto* end = std::get_if<inspect::JobFinished>(&posted.event)) {
                finished.lastLine = end->lastLine;
                ended = true;
            }
        });
    }
    job.tool.reset();
    return finished;
}

ProbedFile probeFile(const std::string& path, std::string_view rawFormat) {
    std::vector<std::string> command{systemTool("ffprobe"), "-v", "error"};
    if (!rawFormat.empty()) {
        command.insert(command.end(), {"-f", std::string(rawFormat)});
    }
    command.insert(
        command.end(),
        {"-show_entries",
         "format=format_name,duration:stream=codec_type,codec_name,sample_rate,codec_tag_"
         "string,r_frame_rate",
         "-of", "default", path});
    ProbedFile probed;
    const auto result = platform::runHelper(command);
    if (!result || result->status != 0) {
        return probed;
    }
    std::istringstream lines(result->output);
    std::map<std::string, std::string> stream;
    bool inProgram = false;  // a program lists its streams once more
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (line == "[PROGRAM]" || line == "[/PROGRAM]") {
            inProgram = line == "[PROGRAM]";
        } else if (inProgram) {
            continue;
        } else if (line == "[/STREAM]") {
            if (stream["codec_type"] == "video") {
                probed.videoCodecs.push_back(stream["codec_name"]);
                probed.videoTags.push_back(stream["codec_tag_string"]);
                probed.frameRates.push_back(stream["r_frame_rate"]);
            } else if (stream["codec_type"] == "audio") {
                probed.audioCodecs.push_back(stream["codec_name"]);
                probed.sampleRates.push_back(std::atoi(stream["sample_rate"].c_str()));
            }
            stream.clear();
        } else if (line.starts_with("format_name=")) {
            probed.container = line.substr(equals + 1);
        } else if (line.starts_with("duration=") && stream.empty()) {
            probed.duration = std::atof(line.c_str() + equals + 1);
        } else if (equals != std::string::npos) {
            stream[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return probed;
}

}  // namespace velmora::convert::real_media

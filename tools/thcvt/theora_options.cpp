#include "theora_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/decimal_numbers.h"

namespace velmora::thcvt {

namespace {

// Checks and stores an option's value: "" when it is taken, otherwise why not.
using Setter = std::string (*)(TheoraOptions&, std::string_view);

struct KnownOption {
    char shortName;  // '\0': none
    std::string_view longName;
    bool takesValue;
    Setter set;
    std::string_view help;  // "" for options kept out of the help text
};

constexpr int kLargestSide = 32768;
constexpr double kHighestFrameRate = 1e6;
constexpr int kHighestSampleRate = 768000;
constexpr int kMostChannels = 255;  // Vorbis's limit
constexpr int kHighestAudioBitRate = 2000;
constexpr int kMostAudioStreams = 1024;

std::optional<int> parseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    const std::optional<double> number = tools::parseDecimal(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::string notInRange(std::string_view value, std::string_view range) {
    return "'" + std::string(value) + "' is not " + std::string(range);
}

template <std::optional<int> TheoraOptions::*Field, int Lowest, int Highest>
std::string setInteger(TheoraOptions& options, std::string_view value) {
    const std::optional<int> number = parseInteger(value);
    if (!number || *number < Lowest || *number > Highest) {
        return notInRange(value, "a whole number from " + std::to_string(Lowest) + " to " +
                                     std::to_string(Highest));
    }
    options.*Field = number;
    return {};
}

template <int TheoraOptions::*Field>
std::string setCrop(TheoraOptions& options, std::string_view value) {
    const std::optional<int> number = parseInteger(value);
    if (!number || *number < 0 || *number > kLargestSide) {
        return notInRange(value, "a pixel count from 0 to " + std::to_string(kLargestSide));
    }
    options.*Field = *number;
    return {};
}

template <std::optional<double> TheoraOptions::*Field>
std::string setSeconds(TheoraOptions& options, std::string_view value) {
    const std::optional<double> number = parseNumber(value);
    if (!number || *number < 0) {
        return notInRange(value, "a time in seconds");
    }
    options.*Field = number;
    return {};
}

template <bool TheoraOptions::*Field>
std::string setSwitch(TheoraOptions& options, std::string_view) {
    options.*Field = true;
    return {};
}

std::string ignore(TheoraOptions&, std::string_view) {
    return {};
}

std::string setVideoQuality(TheoraOptions& options, std::string_view value) {
    const std::optional<double> number = parseNumber(value);
    if (!number || *number < 0 || *number > 10) {
        return notInRange(value, "a quality from 0 to 10");
    }
    options.videoQuality = *number;
    return {};
}

std::string setAudioQuality(TheoraOptions& options, std::string_view value) {
    const std::optional<double> number = parseNumber(value);
    if (!number || *number < -2 || *number > 10) {
        return notInRange(value, "a quality from -2 to 10");
    }
    options.audioQuality = *number;
    return {};
}

// "25", "29.970" or "30000/1001".
std::string setFrameRate(TheoraOptions& options, std::string_view value) {
    const std::size_t slash = value.find('/');
    std::optional<double> rate = parseNumber(value.substr(0, slash));
    if (rate && slash != std::string_view::npos) {
        const std::optional<double> denominator = parseNumber(value.substr(slash + 1));
        rate = denominator && *denominator > 0 ? std::optional(*rate / *denominator) : std::nullopt;
    }
    if (!rate || *rate <= 0 || *rate > kHighestFrameRate) {
        return notInRange(value, "a frame rate");
    }
    options.frameRate = value;
    return {};
}

std::string setAspect(TheoraOptions& options, std::string_view value) {
    options.aspect = value;
    return {};
}

std::string setOutput(TheoraOptions& options, std::string_view value) {
    if (value.empty()) {
        return "the output file name is empty";
    }
    options.output = value;
    return {};
}

// clang-format off
constexpr KnownOption kOptions[] = {
    {'o',  "output",        true,  setOutput,              "-o, --output FILE        the Ogg file to write (required)"},
    {'s',  "starttime",     true,  setSeconds<&TheoraOptions::start>,
                                                           "-s, --starttime SECONDS  start this far into the source"},
    {'e',  "endtime",       true,  setSeconds<&TheoraOptions::end>,
                                                           "-e, --endtime SECONDS    end at this time of the source"},
    {'x',  "width",         true,  setInteger<&TheoraOptions::width, 1, kLargestSide>,
                                                           "-x, --width PIXELS       scale to this width"},
    {'y',  "height",        true,  setInteger<&TheoraOptions::height, 1, kLargestSide>,
                                                           "-y, --height PIXELS      scale to this height"},
    {'\0', "cropleft",      true,  setCrop<&TheoraOptions::cropLeft>,
                                                           "    --cropleft PIXELS    cut this much off the source's left"},
    {'\0', "cropright",     true,  setCrop<&TheoraOptions::cropRight>,
                                                           "    --cropright PIXELS   ... its right"},
    {'\0', "croptop",       true,  setCrop<&TheoraOptions::cropTop>,
                                                           "    --croptop PIXELS     ... its top"},
    {'\0', "cropbottom",    true,  setCrop<&TheoraOptions::cropBottom>,
                                                           "    --cropbottom PIXELS  ... its bottom (before scaling)"},
    {'\0', "deinterlace",   false, setSwitch<&TheoraOptions::deinterlace>,
                                                           "    --deinterlace        deinterlace the picture first"},
    {'\0', "aspect",        true,  setAspect,              "    --aspect RATIO       display aspect, 16:9 or 1.778"},
    {'v',  "videoquality",  true,  setVideoQuality,        "-v, --videoquality Q     Theora quality 0 to 10 (default 6)"},
    {'F',  "framerate",     true,  setFrameRate,           "-F, --framerate RATE     frames per second, 25 or 30000/1001"},
    {'\0', "novideo",       false, setSwitch<&TheoraOptions::noVideo>,
                                                           "    --novideo            leave the video out"},
    {'\0', "noaudio",       false, setSwitch<&TheoraOptions::noAudio>,
                                                           "    --noaudio            leave the sound out"},
    {'\0', "audiostream",   true,  setInteger<&TheoraOptions::audioStream, 1, kMostAudioStreams>,
                                                           "    --audiostream N      take the N-th audio stream (from 1)"},
    {'H',  "samplerate",    true,  setInteger<&TheoraOptions::sampleRate, 1, kHighestSampleRate>,
                                                           "-H, --samplerate HZ      resample the sound"},
    {'c',  "channels",      true,  setInteger<&TheoraOptions::channels, 1, kMostChannels>,
                                                           "-c, --channels N         mix the sound to N channels"},
    {'a',  "audioquality",  true,  setAudioQuality,        "-a, --audioquality Q     Vorbis quality -2 to 10 (default 1)"},
    {'A',  "audiobitrate",  true,  setInteger<&TheoraOptions::audioBitRate, 1, kHighestAudioBitRate>,
                                                           "-A, --audiobitrate KBPS  Vorbis bit rate instead of a quality"},
    {'\0', "nosync",        false, setSwitch<&TheoraOptions::noSync>,
                                                           "    --nosync             do not keep the sound in step by its times"},
    {'\0', "nometadata",    false, setSwitch<&TheoraOptions::noMetadata>,
                                                           "    --nometadata         copy no tags from the source"},
    {'\0', "nosubtitles",   false, ignore,                 "    --nosubtitles        write no subtitles (none are ever written)"},
    {'\0', "frontend",      false, setSwitch<&TheoraOptions::frontend>,
                                                           "    --frontend           report progress as {\"duration\": D, \"position\": P} lines"},
    {'h',  "help",          false, setSwitch<&TheoraOptions::help>,
                                                           "-h, --help               print this help and exit"},
};
// clang-format on

const KnownOption* findLong(std::string_view name) {
    const auto found = std::ranges::find(kOptions, name, &KnownOption::longName);
    return found == std::end(kOptions) ? nullptr : &*found;
}

const KnownOption* findShort(char name) {
    const auto found = std::ranges::find(kOptions, name, &KnownOption::shortName);
    return name == '\0' || found == std::end(kOptions) ? nullptr : &*found;
}

// Reads the option at arguments[at], its value inline or next; moves `at`
// past what it used. "" when taken, otherwise why not.
std::string readOption(const std::vector<std::string>& arguments, std::size_t& at,
                       TheoraOptions& options) {
    const std::string_view argument = arguments[at++];
    const KnownOption* option = nullptr;
    std::optional<std::string_view> inlineValue;
    if (argument.starts_with("--")) {
        const std::size_t equals = argument.find('=');
        option = findLong(argument.substr(2, equals - 2));
        if (equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
        }
    } else {
        option = findShort(argument[1]);
        if (argument.size() > 2) {
            inlineValue = argument.substr(2);
        }
    }
    if (option == nullptr || (!option->takesValue && inlineValue)) {
        return "unknown option '" + std::string(argument) + "'";
    }
    if (!option->takesValue) {
        return option->set(options, {});
    }
    if (!inlineValue && at == arguments.size()) {
        return "option '" + std::string(argument) + "' needs a value";
    }
    const std::string_view value = inlineValue ? *inlineValue : std::string_view(arguments[at++]);
    const std::string error = option->set(options, value);
    return error.empty() ? error : std::string(argument) + ": " + error;
}

std::string checkWhole(const TheoraOptions& options) {
    if (options.input.empty()) {
        return "no input file given";
    }
    if (options.output.empty()) {
        return "no output file given (-o FILE)";
    }
    if (options.start && options.end && *options.end <= *options.start) {
        return "the end time is not after the start time: nothing to convert";
    }
    if (options.noVideo && options.noAudio) {
        return "--novideo and --noaudio leave nothing to write";
    }
    return {};
}

}  // namespace

ParsedOptions parseTheoraOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    TheoraOptions& options = parsed.options;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size();) {
        const std::string& argument = arguments[at];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            ++at;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            parsed.error = readOption(arguments, at, options);
            if (!parsed.error.empty() || options.help) {
                return parsed;
            }
        } else if (!options.input.empty()) {
            parsed.error = "only one input file is taken, not also '" + argument + "'";
            return parsed;
        } else {
            options.input = argument;
            ++at;
        }
    }
    parsed.error = checkWhole(options);
    return parsed;
}

std::string helpText() {
    std::string text =
        "Usage: thcvt [OPTION]... -o OUTPUT INPUT\n"
        "Convert a media file to Ogg Theora video with Vorbis sound, through ffmpeg.\n"
        "The output is an Ogg file whatever its extension (.ogg, .ogv, .ogm).\n\n"
        "Options:\n";
    for (const KnownOption& option : kOptions) {
        text += "  " + std::string(option.help) + "\n";
    }
    return text;
}

}  // namespace velmora::thcvt

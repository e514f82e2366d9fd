#include "option_values.h"

#include <algorithm>
#include <charconv>

#include "app/path_helpers.h"
#include "option_names.h"
#include "platform/ascii_case.h"

namespace velmora::quvex {

namespace {

using catalogue::FrameSize;

// The extensions by which ffmpeg picks a muxer of the MP4 family.
struct ExtensionMuxer {
    std::string_view extension;
    std::string_view muxer;
};
constexpr ExtensionMuxer kMp4MuxersByExtension[] = {
    {".mp4", "mp4"},  {".mov", "mov"}, {".m4v", "ipod"}, {".m4a", "ipod"},
    {".m4b", "ipod"}, {".3gp", "3gp"}, {".3g2", "3g2"},  {".psp", "psp"},
};

// "W:H..." as the scale and pad filters take it, or "WxH" with 'x' as separator.
std::optional<FrameSize> parseSize(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = text.find(':', at + 1);
    const std::optional<double> width = parseDecimal(text.substr(0, at));
    const std::optional<double> height = parseDecimal(text.substr(at + 1, end - at - 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return FrameSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// The size of the pictures a video filter chain hands on, when the chain
// tells it: the last scale or pad fixes it, filters that keep it may follow.
std::optional<FrameSize> chainOutputSize(std::string_view chain) {
    constexpr std::string_view kSizeKeepers[] = {"yadif", "fps", "setsar", "setdar", "format"};
    std::optional<FrameSize> size;
    for (const std::string& filter : splitAt(chain, ',')) {
        const std::size_t equals = filter.find('=');
        const std::string_view name = std::string_view(filter).substr(0, equals);
        const std::string_view options =
            equals == std::string::npos ? "" : std::string_view(filter).substr(equals + 1);
        if (name == "scale" || name == "pad") {
            size = parseSize(options, ':');
        } else if (std::ranges::find(kSizeKeepers, name) == std::end(kSizeKeepers)) {
            size.reset();
        }
    }
    return size;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> parseFrameRate(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return parseDecimal(text);
    }
    const std::optional<double> numerator = parseDecimal(text.substr(0, slash));
    const std::optional<double> denominator = parseDecimal(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator <= 0) {
        return std::nullopt;
    }
    return *numerator / *denominator;
}

std::optional<double> parseBitRate(std::string_view text) {
    double scale = 1;
    if (text.ends_with('k') || text.ends_with('K')) {
        scale = 1e3;
    } else if (text.ends_with('M')) {
        scale = 1e6;
    }
    if (scale != 1) {
        text.remove_suffix(1);
    }
    const std::optional<double> number = parseDecimal(text);
    return number ? std::optional(*number * scale) : std::nullopt;
}

std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find(separator, begin);
        pieces.emplace_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos) {
            return pieces;
        }
        begin = end + 1;
    }
}

std::string joinWith(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        if (&piece != &pieces.front()) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

std::optional<FrameSize> outputFrameSize(const FileOptions& options) {
    if (const std::optional<std::string> size = options.value(option::kFrameSize)) {
        return parseSize(*size, 'x');
    }
    if (const std::optional<std::string> chain = options.value(option::kVideoFilter)) {
        return chainOutputSize(*chain);
    }
    return std::nullopt;
}

std::string outputMuxer(const FileOptions& options) {
    if (const std::optional<std::string> format = options.value(option::kFormat)) {
        return *format;
    }
    const std::string extension =
        platform::asciiLower(app::extensionPart(options.fileName()).value_or(""));
    const auto found =
        std::ranges::find(kMp4MuxersByExtension, extension, &ExtensionMuxer::extension);
    return found == std::end(kMp4MuxersByExtension) ? "" : std::string(found->muxer);
}

bool isMp4FamilyMuxer(std::string_view muxer) {
    return std::ranges::find(kMp4MuxersByExtension, muxer, &ExtensionMuxer::muxer) !=
           std::end(kMp4MuxersByExtension);
}

}  // namespace velmora::quvex

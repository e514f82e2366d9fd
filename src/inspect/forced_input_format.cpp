#include "inspect/forced_input_format.h"

#include <array>

namespace velmora::inspect {

namespace {

struct ForcedFormat {
    std::string_view extension;
    std::string_view format;
};

constexpr std::array kForcedFormats{
    ForcedFormat{"264", "h264"},
    ForcedFormat{"h264", "h264"},
    ForcedFormat{"263", "h263"},
    ForcedFormat{"h263", "h263"},
    ForcedFormat{"261", "h261"},
    ForcedFormat{"h261", "h261"},
    ForcedFormat{"ulw", "mulaw -ar 8k -ac 1"},
    ForcedFormat{"ulaw", "mulaw -ar 8k -ac 1"},
    ForcedFormat{"alw", "alaw -ar 8k -ac 1"},
    ForcedFormat{"alaw", "alaw -ar 8k -ac 1"},
    ForcedFormat{"mjpg", "mjpeg"},
    ForcedFormat{"mjpeg", "mjpeg"},
    ForcedFormat{"hevc", "hevc"},
    ForcedFormat{"265", "hevc"},
    ForcedFormat{"h265", "hevc"},
    ForcedFormat{"722", "g722 -ar 7k -ac 1"},
    ForcedFormat{"g722", "g722 -ar 7k -ac 1"},
    ForcedFormat{"723_1", "g723_1 -ar 8k -ac 1"},
    ForcedFormat{"g723_1", "g723_1 -ar 8k -ac 1"},
    ForcedFormat{"729", "g729 -ar 8k -ac 1"},
    ForcedFormat{"g729", "g729 -ar 8k -ac 1"},
};

}  // namespace

std::optional<std::string_view> forcedInputFormat(std::string_view extension) {
    for (const ForcedFormat& forced : kForcedFormats) {
        if (forced.extension == extension) {
            return forced.format;
        }
    }
    return std::nullopt;
}

}  // namespace velmora::inspect

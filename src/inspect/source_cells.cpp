#include "inspect/source_cells.h"

#include <array>
#include <charconv>

#include "app/path_helpers.h"
#include "inspect/source_item.h"

namespace velmora::inspect {

namespace {

std::string& cell(RowCells& cells, Column column) {
    return cells[static_cast<std::size_t>(column)];
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Two decimals with a '.', whatever the user's locale says.
std::string twoDecimals(double value) {
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    return std::string(text.data(), result.ptr);
}

std::string positiveNumber(int value, std::string_view unit = {}) {
    return value > 0 ? std::to_string(value) + std::string(unit) : std::string();
}

template <typename T>
const T* chosenEntry(const std::vector<T>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(index)];
}

}  // namespace

std::string formatDuration(long long seconds) {
    const auto minutesAndSeconds = static_cast<int>(seconds % 3600);
    const std::string tail =
        twoDigits(minutesAndSeconds / 60) + ":" + twoDigits(minutesAndSeconds % 60);
    if (seconds >= 3600) {
        return std::to_string(seconds / 3600) + ":" + tail;
    }
    return tail;
}

std::string channelText(int channels) {
    static constexpr std::array<std::string_view, 9> kNames{"",    "Mono", "Stereo", "2.1", "4.0",
                                                            "4.1", "5.1",  "6.1",    "7.1"};
    if (channels >= 1 && channels <= 8) {
        return std::string(kNames[static_cast<std::size_t>(channels)]);
    }
    return std::to_string(channels);
}

std::string audioStreamLabel(const SourceItem& item, std::size_t stream) {
    const auto index = static_cast<int>(stream);
    std::string label;
    auto addPart = [&label](const std::string& part) {
        if (!part.empty()) {
            label += label.empty() ? part : ", " + part;
        }
    };
    if (const int* rate = chosenEntry(item.audioSampleRates, index); rate && *rate != 0) {
        addPart(std::to_string(*rate) + " Hz");
    }
    if (const int* bitRate = chosenEntry(item.audioBitRates, index); bitRate && *bitRate != 0) {
        addPart(std::to_string(*bitRate) + " kbps");
    }
    if (const int* channels = chosenEntry(item.audioChannels, index); channels && *channels != 0) {
        addPart(channelText(*channels));
    }
    return label;
}

void fillSourceCells(const SourceItem& item, RowCells& cells) {
    const std::size_t streams = item.audioSampleRates.size();
    cell(cells, Column::File) = app::fileNamePart(item.path);
    if (streams > 1) {
        cell(cells, Column::File) += " (" + std::to_string(streams) + " audios)";
    }
    cell(cells, Column::Duration) = item.duration != 0 ? formatDuration(item.duration) : "";
    cell(cells, Column::Width) = positiveNumber(item.width);
    cell(cells, Column::Height) = positiveNumber(item.height);
    cell(cells, Column::FrameRate) = item.frameRate > 0 ? twoDecimals(item.frameRate) : "";
    cell(cells, Column::VideoBitRate) = positiveNumber(item.videoBitRate, " kbps");
}

void fillAudioCells(const SourceItem& item, RowCells& cells) {
    const int stream = item.audioStreamIndex;
    std::string& frequency = cell(cells, Column::AudioFrequency);
    frequency.clear();
    if (const int* rate = chosenEntry(item.audioSampleRates, stream)) {
        if (*rate != 0) {
            frequency = std::to_string(*rate) + " Hz";
        }
        if (item.audioSampleRates.size() > 1) {
            frequency += "*" + std::to_string(item.audioSampleRates.size());
        }
    }
    const int* bitRate = chosenEntry(item.audioBitRates, stream);
    cell(cells, Column::AudioBitRate) =
        bitRate && *bitRate != 0 ? std::to_string(*bitRate) + " kbps" : "";
    const int* channels = chosenEntry(item.audioChannels, stream);
    cell(cells, Column::AudioChannels) = channels && *channels != 0 ? channelText(*channels) : "";
}

}  // namespace velmora::inspect

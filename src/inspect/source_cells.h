#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::inspect {

struct SourceItem;

// The columns of the list of sources, in order.
enum class Column : std::size_t {
    File,
    Duration,
    Width,
    Height,
    FrameRate,
    VideoBitRate,
    AudioFrequency,
    AudioBitRate,
    AudioChannels,
    Status,  // written by the conversion
};
inline constexpr std::size_t kColumnCount = 10;

enum class Alignment { Left, Right };
// How a column's texts compare when the list is sorted by it.
enum class SortKind { Text, Number, Duration };

struct ColumnInfo {
    std::string_view heading;
    Alignment alignment;
    int width;  // pixels
    SortKind sortKind;
};

inline constexpr std::array<ColumnInfo, kColumnCount> kColumns{{
    {"File", Alignment::Left, 175, SortKind::Text},
    {"Duration", Alignment::Right, 65, SortKind::Duration},
    {"Width", Alignment::Right, 45, SortKind::Number},
    {"Height", Alignment::Right, 48, SortKind::Number},
    {"V.Frame", Alignment::Right, 55, SortKind::Number},
    {"V.BitRate", Alignment::Right, 70, SortKind::Number},
    {"A.Freq.", Alignment::Right, 75, SortKind::Number},
    {"A.BitRate", Alignment::Right, 65, SortKind::Number},
    {"A.Ch.", Alignment::Left, 50, SortKind::Text},
    {"Status", Alignment::Left, 138, SortKind::Text},
}};

using RowCells = std::array<std::string, kColumnCount>;

// "h:mm:ss" from an hour on, else "mm:ss".
std::string formatDuration(long long seconds);

// "Mono", "Stereo", "5.1" and the like for a channel count; the number itself
// for counts without a name.
std::string channelText(int channels);

// What the audio stream (from 0) of an item is, for choosing among several:
// its sample rate ("44100 Hz"), bit rate ("128 kbps") and channels ("Stereo"),
// each only when known, joined by ", ".
std::string audioStreamLabel(const SourceItem& item, std::size_t stream);

// The cells of the source columns (File to V.BitRate) of an item's row.
void fillSourceCells(const SourceItem& item, RowCells& cells);

// The cells of the audio columns, for the item's chosen audio stream.
void fillAudioCells(const SourceItem& item, RowCells& cells);

}  // namespace velmora::inspect

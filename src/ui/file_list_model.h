#pragma once

#include <QStandardItemModel>
#include <array>
#include <memory>

namespace velmora::ui {

// What the file list shows and what its view expects of the model behind it.

struct FileListColumn {
    const char* heading;
    Qt::Alignment alignment;
    int width;  // pixels
};

inline constexpr int kFileListColumnCount = 10;
inline constexpr int kStatusColumn = 9;

// Headings, alignments and starting widths, in column order.
const std::array<FileListColumn, kFileListColumnCount>& fileListColumns();

// Data the view asks of each row (of column 0) besides its cells' texts.
enum FileListRole {
    // The row's output file, once converted; an empty text or none before.
    OutputPathRole = Qt::UserRole + 1,
    // The row's audio streams, one label each (e.g. "44100 Hz, 128 kbps, Stereo").
    AudioStreamLabelsRole,
    // The index of the audio stream the row converts.
    AudioStreamIndexRole,
};

// A model with the ten headings and no rows, for a list whose sources are not
// attached yet. Rows appended to it take each column's alignment through
// appendFileListRow.
std::unique_ptr<QStandardItemModel> makeFileListModel();
void appendFileListRow(QStandardItemModel& model, const QStringList& cells);

}  // namespace velmora::ui

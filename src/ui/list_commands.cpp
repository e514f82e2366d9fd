#include "ui/list_commands.h"

#include "app/path_helpers.h"
#include "inspect/source_cells.h"
#include "ui/file_list_view.h"
#include "ui/message_box.h"
#include "ui/wait_cursor.h"

namespace velmora::ui {

namespace {

std::optional<std::string> existing(std::string path) {
    if (path.empty() || !app::pathExists(path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

ListCommands::ListCommands(inspect::SourceList& list, FileListView& view, platform::Shell& shell)
    : list_(list), view_(view), shell_(shell) {}

void ListCommands::removeSelected() {
    inspect::removeSelectedRows(list_);
}

void ListCommands::removeAll() {
    if (!list_.empty()) {
        list_.removeAll();
    }
}

void ListCommands::moveUp() {
    if (const std::optional<std::size_t> shown = inspect::moveSelectedUp(list_)) {
        view_.scrollToRow(*shown);
    }
}

void ListCommands::moveDown() {
    if (const std::optional<std::size_t> shown = inspect::moveSelectedDown(list_)) {
        view_.scrollToRow(*shown);
    }
}

std::optional<std::string> ListCommands::focusedSourceFile() const {
    const std::optional<std::size_t> row = inspect::focusedSelectedRow(list_);
    return row ? existing(inspect::sourceFilePath(list_.item(*row))) : std::nullopt;
}

std::optional<std::string> ListCommands::focusedOutputFile() const {
    const std::optional<std::size_t> row = inspect::focusedSelectedRow(list_);
    return row ? existing(list_.item(*row).outputPath) : std::nullopt;
}

void ListCommands::playSource() {
    const WaitCursor waiting;
    if (const std::optional<std::string> path = focusedSourceFile()) {
        shell_.open(*path);
    }
}

void ListCommands::playDestination() {
    if (const std::optional<std::string> path = focusedOutputFile()) {
        shell_.open(*path);
    }
}

void ListCommands::browseSourceFolder() {
    if (const std::optional<std::string> path = focusedSourceFile()) {
        shell_.showSelected(*path);
    }
}

void ListCommands::browseDestinationFolder() {
    if (const std::optional<std::string> path = focusedOutputFile()) {
        shell_.showSelected(*path);
    }
}

void ListCommands::showTotalLength(inspect::RowScope scope) {
    const std::optional<long long> total = inspect::totalDuration(list_, scope);
    if (!total) {
        return;
    }
    const QString text = scope == inspect::RowScope::Selected
                             ? QStringLiteral("The total length of selected files is %1.")
                             : QStringLiteral("The total length of all files is %1.");
    showInformation(view_.window(),
                    text.arg(QString::fromStdString(inspect::formatDuration(*total))));
}

void ListCommands::chooseAudioStream(int stream) {
    const std::optional<std::size_t> row = inspect::focusedSelectedRow(list_);
    if (!row || stream < 0) {
        return;
    }
    inspect::SourceItem& item = list_.item(*row);
    if (static_cast<std::size_t>(stream) >= item.audioSampleRates.size()) {
        return;
    }
    item.audioStreamIndex = stream;
    list_.refreshAudioColumns(*row);
}

}  // namespace velmora::ui

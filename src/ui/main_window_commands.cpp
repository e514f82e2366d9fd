#include "ui/main_window_commands.h"

#include <QKeySequence>
#include <cstring>

#include "inspect/selected_rows.h"

namespace velmora::ui {
namespace {

constexpr ContextCommand kContextCommands[] = {
    {command::kAddFiles, "&Add Files...\tCtrl+O", MenuRule::Always, false},
    {command::kAddFolder, "Add &Folder\tCtrl+F", MenuRule::Always, false},
    {command::kAddDvd, "Add &DVD\tCtrl+D", MenuRule::Always, false},
    {command::kRemove, "&Remove\tDel", MenuRule::RowSelected, true},
    {command::kRemoveAll, "R&emove All\tCtrl+Del", MenuRule::ListHasRows, false},
    {command::kConvertSelected, "Conver&t Selected\tF4", MenuRule::RowSelected, true},
    {command::kConvertAll, "&Convert All\tF5", MenuRule::ListHasRows, false},
    {command::kConvertSelectedToOne, "Con&vert Selected to One\tF6", MenuRule::RowSelected, false},
    {command::kConvertAllToOne, "Convert All to &One\tF7", MenuRule::ListHasRows, false},
    {command::kPlaySource, "&Play Source\tF8", MenuRule::RowSelected, true},
    {command::kPlayDestination, "P&lay Destination\tF9", MenuRule::FocusedRowHasOutput, false},
    {command::kBrowseSourceFolder, "&Browse Source Folder\tF11", MenuRule::RowSelected, false},
    {command::kBrowseDestinationFolder, "Bro&wse Destination Folder\tF12",
     MenuRule::FocusedRowHasOutput, false},
    {command::kCalculateSelectedLength, "Calculate Selected Len&gth\tCtrl+C", MenuRule::RowSelected,
     true},
    {command::kCalculateAllLength, "Calculate All Lengt&h\tCtrl+X", MenuRule::ListHasRows, false},
    {command::kMoveUp, "Move &Up\tF2", MenuRule::RowSelected, true},
    {command::kMoveDown, "&Move Down\tF3", MenuRule::RowSelected, false},
};

constexpr HelpEntry kHelpEntries[] = {
    {HelpCommand::HelpTopics, "&Help Topics\tF1", false},
    {HelpCommand::TellAFriend, "&Tell A Friend", true},
    {HelpCommand::FeedbackAndSupport, "&Feedback and Support", false},
    {HelpCommand::HomePage, "Home&page", false},
    {HelpCommand::CheckForUpdates, "&Check for Updates", false},
    {HelpCommand::About, "&About...", true},
};

}  // namespace

std::span<const ContextCommand> contextMenuCommands() {
    return kContextCommands;
}

std::span<const HelpEntry> helpMenuEntries() {
    return kHelpEntries;
}

ListCommandState listCommandState(const inspect::SourceList& list) {
    ListCommandState state;
    state.hasRows = !list.empty();
    for (std::size_t row = 0; row < list.size() && !state.hasSelection; ++row) {
        state.hasSelection = list.row(row).selected;
    }
    if (const std::optional<std::size_t> focused = inspect::focusedSelectedRow(list)) {
        state.focusedRowHasOutput = !list.row(*focused).item->outputPath.empty();
    }
    return state;
}

bool enabledInContextMenu(MenuRule rule, const ListCommandState& state) {
    switch (rule) {
        case MenuRule::Always:
            return true;
        case MenuRule::RowSelected:
            return state.hasSelection;
        case MenuRule::ListHasRows:
            return state.hasRows;
        case MenuRule::FocusedRowHasOutput:
            return state.focusedRowHasOutput;
    }
    return false;
}

QKeySequence menuTextKey(const char* text) {
    const char* tab = std::strchr(text, '\t');
    if (tab == nullptr) {
        return {};
    }
    return QKeySequence::fromString(QString::fromLatin1(tab + 1), QKeySequence::PortableText);
}

}  // namespace velmora::ui

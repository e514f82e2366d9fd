#pragma once

#include <QKeySequence>
#include <span>

#include "app/web_addresses.h"
#include "inspect/source_list.h"

namespace velmora::ui {

// Ids of the main window's commands: its buttons, its menus and its keys.
namespace command {
inline constexpr int kAddFiles = 32773;
inline constexpr int kAddFolder = 1024;
inline constexpr int kAddDvd = 32789;
inline constexpr int kRemove = 32772;
inline constexpr int kRemoveAll = 1005;
inline constexpr int kConvertSelected = 32786;
inline constexpr int kConvertAll = 32787;
inline constexpr int kConvertSelectedToOne = 32779;
inline constexpr int kConvertAllToOne = 32778;
inline constexpr int kPlaySource = 32775;
inline constexpr int kPlayDestination = 32781;
inline constexpr int kBrowseSourceFolder = 32777;
inline constexpr int kBrowseDestinationFolder = 32780;
inline constexpr int kCalculateSelectedLength = 32795;
inline constexpr int kCalculateAllLength = 32796;
inline constexpr int kMoveUp = 32793;
inline constexpr int kMoveDown = 32794;
inline constexpr int kSelectAll = 1156;
inline constexpr int kOptions = 1014;
inline constexpr int kNoAudioStreams = 32788;
inline constexpr int kFirstAudioStream = 9000;
inline constexpr int kAudioStreamCommandCount = 100;
}  // namespace command

using app::kHomePageAddress;
using app::kHomePageCaption;

// What the commands of the list's context menu depend on.
struct ListCommandState {
    bool hasRows = false;
    bool hasSelection = false;
    bool focusedRowHasOutput = false;  // the focused row is selected and has an output file
};

ListCommandState listCommandState(const inspect::SourceList& list);

// When an entry of the context menu is enabled.
enum class MenuRule { Always, RowSelected, ListHasRows, FocusedRowHasOutput };

struct ContextCommand {
    int id;
    const char* text;  // the entry's text; what follows the tab is its key
    MenuRule rule;
    bool startsGroup;  // a separator goes before it
};

// The context menu's commands, top to bottom; the audio streams submenu follows them.
std::span<const ContextCommand> contextMenuCommands();

bool enabledInContextMenu(MenuRule rule, const ListCommandState& state);

// The key of a menu text: what follows its tab, or none.
QKeySequence menuTextKey(const char* text);

// The help menu's entries.
enum class HelpCommand {
    HelpTopics,
    TellAFriend,
    FeedbackAndSupport,
    HomePage,
    CheckForUpdates,
    About
};

struct HelpEntry {
    HelpCommand command;
    const char* text;
    bool startsGroup;
};

std::span<const HelpEntry> helpMenuEntries();

}  // namespace velmora::ui

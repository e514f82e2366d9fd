#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace velmora::settings {

// The recent entries of an editable combo box (the output folders, the
// extension filters of the options page) and the text in its edit field. The
// entries persist in a subkey of the program's key as texts named "0", "1", …
struct HistoryList {
    std::vector<std::string> entries;
    std::string editText;
};

// The most entries read back; a list may grow past it in memory.
inline constexpr int kMostHistoryEntries = 30;

// Empties the entries and fills them from the subkey: "0" to "29", up to the
// first value that is missing or holds an empty text (2 bytes or fewer);
// entries that read as empty are left out. False when the subkey does not
// exist (the caller then offers its own defaults). The edit text is left alone.
bool loadHistory(HistoryList& history, const platform::Registry& registry, std::string_view subkey);

// Replaces the subkey's values by the non-empty entries, numbered from "0"
// without gaps. False when the subkey could not be written.
bool saveHistory(const HistoryList& history, platform::Registry& registry, std::string_view subkey);

// Makes the edit text the first entry and saves the list. Nothing changes when
// the text is empty (false) or is already the first entry (true); an equal
// entry further down (compared with letter case) moves to the top. Otherwise
// the result of saveHistory.
bool pushHistory(HistoryList& history, platform::Registry& registry, std::string_view subkey);

}  // namespace velmora::settings

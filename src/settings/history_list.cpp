#include "settings/history_list.h"

#include <algorithm>

#include "settings/registry_keys.h"

namespace velmora::settings {

namespace {

// A stored text shorter than this holds at most the terminating zero.
constexpr std::size_t kShortestEntrySize = 3;

}  // namespace

bool loadHistory(HistoryList& history, const platform::Registry& registry,
                 std::string_view subkey) {
    history.entries.clear();
    const std::optional<platform::RegistryKey> key = registry.openKey(programKeyPath(subkey));
    if (!key) {
        return false;
    }
    for (int i = 0; i < kMostHistoryEntries; ++i) {
        const std::string name = std::to_string(i);
        const std::optional<std::size_t> size = key->valueSize(name);
        const std::optional<std::string> text = key->readString(name);
        if (!size || *size < kShortestEntrySize || !text) {
            break;
        }
        if (!text->empty()) {
            history.entries.push_back(*text);
        }
    }
    return true;
}

bool saveHistory(const HistoryList& history, platform::Registry& registry,
                 std::string_view subkey) {
    platform::RegistryKeyWriter key = registry.recreateKey(programKeyPath(subkey));
    int number = 0;
    for (const std::string& entry : history.entries) {
        if (!entry.empty()) {
            key.writeString(std::to_string(number++), entry);
        }
    }
    return key.commit();
}

bool pushHistory(HistoryList& history, platform::Registry& registry, std::string_view subkey) {
    const std::string text = history.editText;
    if (text.empty()) {
        return false;
    }
    auto& entries = history.entries;
    const auto equal = std::ranges::find(entries, text);
    if (equal == entries.begin()) {
        return true;
    }
    if (equal != entries.end()) {
        entries.erase(equal);
    }
    entries.insert(entries.begin(), text);
    return saveHistory(history, registry, subkey);
}

}  // namespace velmora::settings

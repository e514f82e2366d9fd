#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry_value.h"

namespace velmora::platform {

// Registry names (of keys and values) compare without regard to ASCII letter
// case, as the registry's do; each keeps the case it was written with.
std::string foldedName(std::string_view name);

// Orders key paths so that a key comes right before its subkeys: case is
// ignored and the separator '\' sorts before every other character.
struct KeyPathLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

// The values of one key, in the order in which they were first written.
class HiveKey {
  public:
    using Entry = std::pair<std::string, RegistryValue>;

    const RegistryValue* find(std::string_view name) const;
    // Replaces a value of that name where it stands, or appends a new one.
    void set(std::string_view name, RegistryValue value);
    void erase(std::string_view name);
    const std::vector<Entry>& values() const { return values_; }

    bool operator==(const HiveKey& other) const { return values_ == other.values_; }

  private:
    std::vector<Entry> values_;
    std::unordered_map<std::string, std::size_t> positions_;  // folded name -> index
};

// A whole registry tree in memory: every key by its full path (such as
// "HKEY_CURRENT_USER\Software\Velmora 6\Options") with its values. A key also
// exists when only subkeys of it are listed.
class Hive {
  public:
    using Keys = std::map<std::string, HiveKey, KeyPathLess>;

    const HiveKey* findKey(std::string_view path) const;
    bool keyExists(std::string_view path) const;
    // The key, made (empty) when it is missing.
    HiveKey& createKey(std::string_view path);
    // Removes the key with its values and all its subkeys.
    void deleteKey(std::string_view path);
    const Keys& keys() const { return keys_; }

    bool operator==(const Hive& other) const = default;

  private:
    Keys keys_;
};

}  // namespace velmora::platform

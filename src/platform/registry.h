#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry_hive.h"
#include "platform/registry_value.h"

namespace velmora::platform {

// One key's values as they were when the key was opened.
class RegistryKey {
  public:
    const RegistryValue* value(std::string_view name) const { return values_.find(name); }
    // Every value with its name, in stored order.
    const std::vector<HiveKey::Entry>& values() const { return values_.values(); }
    // The data size as the registry reports it; none for a missing value.
    std::optional<std::size_t> valueSize(std::string_view name) const;

    // None when the value is missing or is not of the kind (see dwordOf,
    // stringOf, binaryOf).
    std::optional<std::uint32_t> readDword(std::string_view name) const;
    std::optional<std::string> readString(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBinary(std::string_view name) const;

  protected:
    explicit RegistryKey(HiveKey values) : values_(std::move(values)) {}
    HiveKey values_;

    friend class Registry;
};

// A key opened for writing. Writes show at once in what this object reads;
// they reach the hive file together, in one locked and atomic update, at
// commit() or when the object goes. The key itself is made by that update if
// it does not exist yet.
class RegistryKeyWriter : public RegistryKey {
  public:
    RegistryKeyWriter(RegistryKeyWriter&& other) noexcept;
    RegistryKeyWriter& operator=(RegistryKeyWriter&&) = delete;
    ~RegistryKeyWriter();

    void writeDword(std::string_view name, std::uint32_t number);
    void writeString(std::string_view name, std::string_view text);
    void writeBinary(std::string_view name, std::span<const std::uint8_t> bytes);
    void deleteValue(std::string_view name);

    // Writes what is pending; false when the hive file could not be written
    // (the changes then stay pending).
    bool commit();

  private:
    using Change = std::pair<std::string, std::optional<RegistryValue>>;  // none = delete

    RegistryKeyWriter(std::string hiveFile, std::string path, HiveKey values, bool recreate);
    void record(std::string_view name, std::optional<RegistryValue> value);

    std::string hiveFile_;
    std::string path_;
    bool recreate_;  // the key is deleted with its subkeys before the changes apply
    bool pending_ = true;
    std::vector<Change> changes_;

    friend class Registry;
};

// The current user's registry: keys under HKEY_CURRENT_USER, kept in one hive
// file in the registry editor's text form. Key paths are given below
// HKEY_CURRENT_USER with '\' between names ("Software\Velmora 6\Options");
// names ignore ASCII letter case. Each open or create reads the file once, so
// a key's many values cost one parse.
class Registry {
  public:
    explicit Registry(std::string hiveFile) : hiveFile_(std::move(hiveFile)) {}

    // $XDG_CONFIG_HOME/velmora/registry.reg, by default under ~/.config.
    static Registry forCurrentUser();

    const std::string& hiveFile() const { return hiveFile_; }

    // None when the key does not exist or the hive cannot be read.
    std::optional<RegistryKey> openKey(std::string_view keyPath) const;
    // The key with its current values, for reading and writing.
    RegistryKeyWriter createKey(std::string_view keyPath);
    // The key emptied: at commit it is deleted with its values and subkeys and
    // made anew with what was written to the writer.
    RegistryKeyWriter recreateKey(std::string_view keyPath);
    // Deletes the key with its values and subkeys; true when the hive holds
    // no such key afterwards.
    bool deleteKey(std::string_view keyPath);

  private:
    std::string hiveFile_;
};

}  // namespace velmora::platform

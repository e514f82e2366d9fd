#include "platform/registry.h"

#include "platform/files.h"
#include "platform/hive_file.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

std::string fullPath(std::string_view keyPath) {
    while (keyPath.ends_with('\\')) {
        keyPath.remove_suffix(1);
    }
    std::string path(kCurrentUser);
    if (!keyPath.empty()) {
        path += '\\';
        path += keyPath;
    }
    return path;
}

}  // namespace

std::optional<std::size_t> RegistryKey::valueSize(std::string_view name) const {
    const RegistryValue* found = value(name);
    return found != nullptr ? std::optional(found->data.size()) : std::nullopt;
}

std::optional<std::uint32_t> RegistryKey::readDword(std::string_view name) const {
    const RegistryValue* found = value(name);
    return found != nullptr ? dwordOf(*found) : std::nullopt;
}

std::optional<std::string> RegistryKey::readString(std::string_view name) const {
    const RegistryValue* found = value(name);
    return found != nullptr ? stringOf(*found) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> RegistryKey::readBinary(std::string_view name) const {
    const RegistryValue* found = value(name);
    return found != nullptr ? binaryOf(*found) : std::nullopt;
}

RegistryKeyWriter::RegistryKeyWriter(std::string hiveFile, std::string path, HiveKey values,
                                     bool recreate)
    : RegistryKey(std::move(values)),
      hiveFile_(std::move(hiveFile)),
      path_(std::move(path)),
      recreate_(recreate) {}

RegistryKeyWriter::RegistryKeyWriter(RegistryKeyWriter&& other) noexcept
    : RegistryKey(std::move(other.values_)),
      hiveFile_(std::move(other.hiveFile_)),
      path_(std::move(other.path_)),
      recreate_(other.recreate_),
      pending_(std::exchange(other.pending_, false)),
      changes_(std::move(other.changes_)) {}

RegistryKeyWriter::~RegistryKeyWriter() {
    if (pending_) {
        commit();
    }
}

void RegistryKeyWriter::writeDword(std::string_view name, std::uint32_t number) {
    record(name, dwordValue(number));
}

void RegistryKeyWriter::writeString(std::string_view name, std::string_view text) {
    record(name, stringValue(text));
}

void RegistryKeyWriter::writeBinary(std::string_view name, std::span<const std::uint8_t> bytes) {
    record(name, binaryValue(bytes));
}

void RegistryKeyWriter::deleteValue(std::string_view name) {
    record(name, std::nullopt);
}

void RegistryKeyWriter::record(std::string_view name, std::optional<RegistryValue> value) {
    if (value) {
        values_.set(name, *value);
    } else {
        values_.erase(name);
    }
    changes_.emplace_back(std::string(name), std::move(value));
    pending_ = true;
}

bool RegistryKeyWriter::commit() {
    if (!pending_) {
        return true;
    }
    const bool written = updateHiveFile(hiveFile_, [this](Hive& hive) {
        if (recreate_) {
            hive.deleteKey(path_);
        }
        HiveKey& key = hive.createKey(path_);
        for (const auto& [name, value] : changes_) {
            if (value) {
                key.set(name, *value);
            } else {
                key.erase(name);
            }
        }
    });
    if (written) {
        changes_.clear();
        recreate_ = false;
        pending_ = false;
    }
    return written;
}

Registry Registry::forCurrentUser() {
    const std::optional<std::string> config = configFolder();
    return Registry(config ? *config + "/velmora/registry.reg" : std::string());
}

std::optional<RegistryKey> Registry::openKey(std::string_view keyPath) const {
    const std::string path = fullPath(keyPath);
    HiveFileContent content = readHiveFile(hiveFile_);
    if (const HiveKey* key = content.hive.findKey(path)) {
        return RegistryKey(*key);
    }
    // A key with no entry of its own exists while it has subkeys.
    if (!content.hive.keyExists(path)) {
        return std::nullopt;
    }
    return RegistryKey(HiveKey{});
}

RegistryKeyWriter Registry::createKey(std::string_view keyPath) {
    std::string path = fullPath(keyPath);
    const HiveFileContent content = readHiveFile(hiveFile_);
    const HiveKey* key = content.hive.findKey(path);
    return RegistryKeyWriter(hiveFile_, std::move(path), key != nullptr ? *key : HiveKey{}, false);
}

RegistryKeyWriter Registry::recreateKey(std::string_view keyPath) {
    return RegistryKeyWriter(hiveFile_, fullPath(keyPath), HiveKey{}, true);
}

bool Registry::deleteKey(std::string_view keyPath) {
    const std::string path = fullPath(keyPath);
    return updateHiveFile(hiveFile_, [&path](Hive& hive) { hive.deleteKey(path); });
}

}  // namespace velmora::platform

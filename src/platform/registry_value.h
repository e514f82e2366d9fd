#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The type codes of registry values. A hive may hold any 32-bit code; the
// named ones are those this program reads or writes itself.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,        // REG_SZ
    ExpandString = 2,  // REG_EXPAND_SZ
    Binary = 3,        // REG_BINARY
    Dword = 4,         // REG_DWORD, little-endian
    MultiString = 7,   // REG_MULTI_SZ
    Qword = 11,        // REG_QWORD
};

// One value as the registry holds it: a type code and its data bytes. A text
// value's data is its UTF-16LE code units with the terminating zero, so its
// size is what the registry reports for it (an empty text has 2 bytes).
struct RegistryValue {
    RegistryType type = RegistryType::None;
    std::vector<std::uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
};

RegistryValue dwordValue(std::uint32_t number);
RegistryValue stringValue(std::string_view text);  // UTF-8 in, REG_SZ out
RegistryValue binaryValue(std::span<const std::uint8_t> bytes);

// A value's data read as each kind; none when the type is another or the data
// does not have the kind's size.
// REG_DWORD of exactly 4 bytes.
std::optional<std::uint32_t> dwordOf(const RegistryValue& value);
// REG_SZ or REG_EXPAND_SZ (not expanded), up to the first zero unit, as UTF-8.
std::optional<std::string> stringOf(const RegistryValue& value);
// REG_BINARY, any size.
std::optional<std::vector<std::uint8_t>> binaryOf(const RegistryValue& value);

// True for a REG_SZ whose data is well-formed UTF-16 (no unpaired surrogate)
// without line breaks, ended by its one terminating zero: a value that a text
// file can show as one quoted line.
bool isPlainText(const RegistryValue& value);

}  // namespace velmora::platform

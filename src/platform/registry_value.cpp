#include "platform/registry_value.h"

#include <algorithm>

#include "platform/utf16.h"

namespace velmora::platform {

namespace {

bool isTextType(RegistryType type) {
    return type == RegistryType::String || type == RegistryType::ExpandString;
}

std::vector<std::uint8_t> littleEndianBytes(std::u16string_view units) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// The UTF-16 code units held in a text value's data, up to the first zero unit
// (an odd last byte is not a unit).
std::u16string utf16Units(std::span<const std::uint8_t> data) {
    std::u16string units = utf16FromBytes(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), true);
    units.erase(std::find(units.begin(), units.end(), u'\0'), units.end());
    return units;
}

}  // namespace

RegistryValue dwordValue(std::uint32_t number) {
    return {RegistryType::Dword,
            {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
             static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

RegistryValue stringValue(std::string_view text) {
    std::u16string units = utf8ToUtf16(text);
    units.push_back(u'\0');
    return {RegistryType::String, littleEndianBytes(units)};
}

RegistryValue binaryValue(std::span<const std::uint8_t> bytes) {
    return {RegistryType::Binary, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

std::optional<std::uint32_t> dwordOf(const RegistryValue& value) {
    if (value.type != RegistryType::Dword || value.data.size() != 4) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        number |= static_cast<std::uint32_t>(value.data[i]) << (8 * i);
    }
    return number;
}

std::optional<std::string> stringOf(const RegistryValue& value) {
    if (!isTextType(value.type)) {
        return std::nullopt;
    }
    return utf16ToUtf8(utf16Units(value.data));
}

std::optional<std::vector<std::uint8_t>> binaryOf(const RegistryValue& value) {
    if (value.type != RegistryType::Binary) {
        return std::nullopt;
    }
    return value.data;
}

bool isPlainText(const RegistryValue& value) {
    if (value.type != RegistryType::String || value.data.size() % 2 != 0) {
        return false;
    }
    const std::u16string units = utf16Units(value.data);
    if ((units.size() + 1) * 2 != value.data.size()) {
        return false;  // a zero unit before the end, or no terminating zero
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit == u'\r' || unit == u'\n') {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;  // a well-formed pair
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace velmora::platform

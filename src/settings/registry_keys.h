#pragma once

#include <string>
#include <string_view>

namespace velmora::settings {

// The program's keys below HKEY_CURRENT_USER: the root followed by a subkey.
inline constexpr std::string_view kRegistryRoot = "Software\\Velmora 6\\";
inline constexpr std::string_view kOptionsKey = "Options";
inline constexpr std::string_view kOutputFolderHistoryKey = "OutputFolder";
inline constexpr std::string_view kFilterExtsHistoryKey = "FilterExts";
inline constexpr std::string_view kCustomGroupsKey = "CustomOutFormats";

inline std::string programKeyPath(std::string_view subkey) {
    return std::string(kRegistryRoot) + std::string(subkey);
}

}  // namespace velmora::settings

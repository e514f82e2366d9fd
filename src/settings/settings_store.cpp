#include "settings/settings_store.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <string_view>

#include "settings/filter_extensions.h"
#include "settings/format_values.h"
#include "settings/registry_keys.h"

namespace velmora::settings {

namespace {

// How a stored value is read back.
enum class ValueKind {
    Integer,   // REG_DWORD
    CropEdge,  // REG_DWORD made even and not negative
    Folder,    // REG_SZ of at most kLongestFolder bytes
    Text,      // REG_SZ of any length
};

struct SettingValue {
    std::string_view name;
    ValueKind kind;
    SaveGroup group;
    int Settings::*number = nullptr;        // for Integer and CropEdge
    std::string Settings::*text = nullptr;  // for Folder and Text
};

constexpr std::size_t kLongestFolder = PATH_MAX - 1;

SettingValue integer(std::string_view name, SaveGroup group, int Settings::*field) {
    return {name, ValueKind::Integer, group, field, nullptr};
}
SettingValue cropEdge(std::string_view name, int Settings::*field) {
    return {name, ValueKind::CropEdge, OptionValues, field, nullptr};
}
SettingValue folder(std::string_view name, SaveGroup group, std::string Settings::*field) {
    return {name, ValueKind::Folder, group, nullptr, field};
}

// Every value of the "Options" key, in the order in which they are saved.
const std::array<SettingValue, 37> kSettingValues = {{
    integer("ConversionPriority", ExitValues, &Settings::conversionPriority),
    integer("ConversionThreads", ExitValues, &Settings::conversionThreads),
    integer("OutputFormat", ExitValues, &Settings::outputFormatId),
    integer("OptStartPageIndex", ExitValues, &Settings::optStartPageIndex),
    folder("LastAddFileDir", ExitValues, &Settings::lastAddFileDir),
    folder("Folder", ExitValues, &Settings::lastAddFolderDir),
    folder("DVDFolder", ExitValues, &Settings::lastDvdFolder),
    integer("DestOutputFolderOpt", OptionValues, &Settings::destOutputFolderOpt),
    folder("DestSpecifiedFolder", OptionValues, &Settings::destSpecifiedFolder),
    integer("CreateDirs", OptionValues, &Settings::keepDirectoryTree),
    integer("CreateFolderForEachSource", OptionValues, &Settings::createFolderForEachSource),
    integer("BrowseOutputFolder", OptionValues, &Settings::browseOutputFolder),
    integer("OutputFiles2MyDocuments", OptionValues, &Settings::outputToMyDocumentsOnFailure),
    integer("TargetExistsOpt", OptionValues, &Settings::targetExistsOpt),
    integer("KeepDateCreated", OptionValues, &Settings::keepDateCreated),
    integer("KeepDateModified", OptionValues, &Settings::keepDateModified),
    integer("KeepID3Tag", OptionValues, &Settings::keepId3Tag),
    integer("FixAudioUnsync", OptionValues, &Settings::fixAudioUnsync),
    integer("NormalizeFile", OptionValues, &Settings::normalizeFile),
    integer("EnableExtFilter", OptionValues, &Settings::enableExtFilter),
    {"FilterExts", ValueKind::Text, OptionValues, nullptr, &Settings::filterExts},
    integer("EnableSkipLength", OptionValues, &Settings::enableSkipLength),
    integer("SkipLength", OptionValues, &Settings::skipLength),
    integer("EnableConvertLength", OptionValues, &Settings::enableConvertLength),
    integer("ConvertLength", OptionValues, &Settings::convertLength),
    integer("EnableIgnoreTheLast", OptionValues, &Settings::enableIgnoreTheLast),
    integer("IgnoreLength", OptionValues, &Settings::ignoreLength),
    integer("RequestAudioIndex", OptionValues, &Settings::requestAudioIndex),
    integer("VideoDeinterlace", OptionValues, &Settings::videoDeinterlace),
    integer("RotateFlip", OptionValues, &Settings::rotateFlip),
    integer("CropPictures", OptionValues, &Settings::cropPictures),
    cropEdge("CropLeft", &Settings::cropLeft),
    cropEdge("CropRight", &Settings::cropRight),
    cropEdge("CropTop", &Settings::cropTop),
    cropEdge("CropBottom", &Settings::cropBottom),
    integer("CropSameAsLeft", OptionValues, &Settings::cropSameAsLeft),
    integer("CropSameAsTop", OptionValues, &Settings::cropSameAsTop),
}};

// The order of reading, up to the extension filter and after it.
constexpr std::string_view kReadUpToFilter[] = {"DVDFolder",
                                                "Folder",
                                                "LastAddFileDir",
                                                "DestOutputFolderOpt",
                                                "DestSpecifiedFolder",
                                                "CreateDirs",
                                                "CreateFolderForEachSource",
                                                "BrowseOutputFolder",
                                                "OutputFiles2MyDocuments",
                                                "TargetExistsOpt",
                                                "KeepDateCreated",
                                                "KeepDateModified",
                                                "KeepID3Tag",
                                                "FixAudioUnsync",
                                                "NormalizeFile",
                                                "EnableExtFilter",
                                                "FilterExts"};
constexpr std::string_view kReadAfterFilter[] = {
    "EnableConvertLength", "EnableSkipLength",  "ConvertLength",     "SkipLength",
    "EnableIgnoreTheLast", "IgnoreLength",      "RequestAudioIndex", "OutputFormat",
    "ConversionPriority",  "ConversionThreads", "VideoDeinterlace",  "RotateFlip",
    "CropPictures",        "CropLeft",          "CropRight",         "CropTop",
    "CropBottom",          "CropSameAsLeft",    "CropSameAsTop",     "OptStartPageIndex"};

const SettingValue& settingValue(std::string_view name) {
    return *std::ranges::find(kSettingValues, name, &SettingValue::name);
}

// Negative edges become 0, odd ones the next even number (the largest odd
// integer has none and goes down to the even one below it).
int evenCropEdge(int edge) {
    if (edge < 0) {
        return 0;
    }
    if (edge % 2 == 0) {
        return edge;
    }
    return edge == std::numeric_limits<int>::max() ? edge - 1 : edge + 1;
}

void loadValue(const platform::RegistryKey& key, const SettingValue& value, Settings& settings) {
    switch (value.kind) {
        case ValueKind::Integer:
        case ValueKind::CropEdge:
            if (const auto stored = key.readDword(value.name)) {
                const auto number = static_cast<int>(*stored);
                settings.*value.number =
                    value.kind == ValueKind::CropEdge ? evenCropEdge(number) : number;
            }
            break;
        case ValueKind::Folder:
        case ValueKind::Text:
            if (auto stored = key.readString(value.name)) {
                if (value.kind == ValueKind::Text || stored->size() <= kLongestFolder) {
                    settings.*value.text = std::move(*stored);
                }
            }
            break;
    }
}

void saveValue(platform::RegistryKeyWriter& key, const SettingValue& value,
               const Settings& settings) {
    if (value.number != nullptr) {
        key.writeDword(value.name, static_cast<std::uint32_t>(settings.*value.number));
    } else {
        key.writeString(value.name, settings.*value.text);
    }
}

}  // namespace

void loadSettings(Settings& settings, catalogue::FormatCatalogue& catalogue,
                  const platform::Registry& registry) {
    const std::optional<platform::RegistryKey> key = registry.openKey(programKeyPath(kOptionsKey));
    if (!key) {
        return;
    }
    for (const std::string_view name : kReadUpToFilter) {
        loadValue(*key, settingValue(name), settings);
    }
    rebuildFilterExtensions(settings);
    for (const std::string_view name : kReadAfterFilter) {
        loadValue(*key, settingValue(name), settings);
    }
    settings.conversionThreads =
        std::clamp(settings.conversionThreads, kFewestConversionThreads, kMostConversionThreads);
    loadFormatValues(*key, catalogue);
}

bool saveSettings(const Settings& settings, const catalogue::FormatCatalogue& catalogue,
                  platform::Registry& registry, SaveGroups groups) {
    platform::RegistryKeyWriter key = registry.createKey(programKeyPath(kOptionsKey));
    for (const SettingValue& value : kSettingValues) {
        if ((groups & value.group) != 0) {
            saveValue(key, value, settings);
        }
    }
    if ((groups & OptionValues) != 0) {
        saveFormatValues(key, catalogue);
    }
    return key.commit();
}

}  // namespace velmora::settings

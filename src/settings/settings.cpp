#include "settings/settings.h"

namespace velmora::settings {

Settings defaultSettings(const std::optional<std::string>& documentsFolder) {
    Settings settings;
    if (documentsFolder) {
        settings.destSpecifiedFolder = *documentsFolder;
        settings.destOutputFolderOpt = SpecificFolder;
    }
    return settings;
}

}  // namespace velmora::settings

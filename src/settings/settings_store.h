#pragma once

#include "catalogue/format_catalogue.h"
#include "platform/registry.h"
#include "settings/settings.h"

namespace velmora::settings {

// The two groups of values that are saved at different moments; combine them
// with | to save both.
enum SaveGroup : unsigned {
    ExitValues = 1u << 0,    // when the main window closes
    OptionValues = 1u << 1,  // when the options sheet closes with OK, with every
                             // format's encoding values
};
using SaveGroups = unsigned;

// Reads the "Options" key into the settings and the catalogue's records, then
// rebuilds filterExtensions. Without the key every field keeps its value. A
// value that is missing or of the wrong kind or size leaves its field as it
// is; a folder text longer than 4095 bytes is not taken; crop edges are made
// even and not negative; the thread count is kept within 1 … 32.
void loadSettings(Settings& settings, catalogue::FormatCatalogue& catalogue,
                  const platform::Registry& registry);

// Writes the asked groups into the "Options" key, all in one update of the
// hive; false when the hive could not be written (the values stay in memory).
bool saveSettings(const Settings& settings, const catalogue::FormatCatalogue& catalogue,
                  platform::Registry& registry, SaveGroups groups);

}  // namespace velmora::settings

#pragma once

#include "settings/settings.h"

namespace velmora::settings {

// Rebuilds filterExtensions: empty while enableExtFilter is 0, otherwise the
// comma-separated pieces of filterExts in lower case. Blanks are not trimmed
// here; the options page cleans the text before storing it.
void rebuildFilterExtensions(Settings& settings);

}  // namespace velmora::settings

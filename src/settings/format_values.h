#pragma once

#include <string>

#include "catalogue/format_catalogue.h"
#include "platform/registry.h"

namespace velmora::settings {

// The start of the names under which a format's encoding values are stored:
// its registry name, or its extension when it has none, in upper case. Two
// formats with the same prefix (the plain OGG video format 130 and the OGG
// audio format 1180) share their stored values.
std::string valuePrefix(const catalogue::OutputFormat& format);

// Reads every format's encoding values, in catalogue order: the video values
// of formats that offer video settings, the audio values of those that offer
// audio settings. A value that is missing or of the wrong kind or size leaves
// the parameter as it is; a codec or aspect text is taken only when its data
// is longer than 1 byte (an empty stored text gives an empty parameter). The
// old AAC encoder names "libfaac" and "libvo_aacenc" are read as "aac".
void loadFormatValues(const platform::RegistryKey& key, catalogue::FormatCatalogue& catalogue);

// Writes the same values, in the same order.
void saveFormatValues(platform::RegistryKeyWriter& key,
                      const catalogue::FormatCatalogue& catalogue);

}  // namespace velmora::settings

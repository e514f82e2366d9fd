#pragma once

#include "catalogue/output_format.h"
#include "inspect/source_item.h"
#include "platform/command_line.h"
#include "settings/settings.h"

namespace velmora::convert {

// Appends the audio options: stream choice, codec, tag options, sample rate,
// channels and rate for the format's audio row, volume and sync; "-an " when
// the format has no audio row or the source no audio stream.
void appendAudioOptions(platform::CommandLine& line, const inspect::SourceItem& job,
                        const catalogue::OutputFormat& format, const settings::Settings& settings);

}  // namespace velmora::convert

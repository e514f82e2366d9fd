#pragma once

#include "catalogue/codec_row.h"
#include "catalogue/output_format.h"
#include "inspect/source_item.h"
#include "platform/command_line.h"
#include "settings/settings.h"

namespace velmora::convert {

// Appends the video options of a format whose video is encoded with the row:
// stream choice, codec, broadcast target, filters or frame size, aspect,
// deinterlacing, rate control and frame rate. Writes back the DV, DVD and
// VCD formats' frame size and the crop values the same-as boxes copy.
void appendVideoOptions(platform::CommandLine& line, const inspect::SourceItem& job,
                        catalogue::OutputFormat& format, settings::Settings& settings,
                        const catalogue::VideoCodecRow& row);

}  // namespace velmora::convert

#pragma once

#include <string_view>

#include "catalogue/output_format.h"
#include "inspect/run_tool.h"
#include "inspect/source_item.h"
#include "platform/command_line.h"
#include "settings/settings.h"

namespace velmora::convert {

// The converter tool's line that converts the job's source to the format,
// writing to the job's outputPath (placed before; for a JoinList job its list
// file is read through the concat input). Nothing runs. As part of building it
// writes back what a conversion fixes: the job's width and height made even,
// an image sequence's outputPath naming its first picture, the DV, DVD and VCD
// formats' frame size, and the crop values that the same-as boxes copy.
platform::CommandLine buildConverterCommand(inspect::SourceItem& job,
                                            catalogue::OutputFormat& format,
                                            settings::Settings& settings,
                                            std::string_view converterToolPath);

// Builds that line and starts the tool in conversion mode; the job then holds
// the running tool. False when the tool could not be started.
bool startConverterCommand(inspect::SourceItem& job, catalogue::OutputFormat& format,
                           settings::Settings& settings, std::string_view converterToolPath,
                           const inspect::ConversionMode& mode);

}  // namespace velmora::convert

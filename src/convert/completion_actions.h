#pragma once

#include <string>
#include <string_view>

#include "convert/run_front_end.h"
#include "inspect/source_item.h"
#include "platform/shell.h"
#include "settings/settings.h"

namespace velmora::convert {

// Gives the output the source's modification time (for a DVD title, that of
// the first file of its title set) when keepDateModified asks for it. Linux cannot set a creation
// time, so keepDateCreated changes nothing. True when a time was copied.
bool copyFileTimes(const inspect::SourceItem& source, std::string_view outputPath,
                   const settings::Settings& settings);

// Shows the file manager with the file selected; failures are not reported.
void selectInExplorer(platform::Shell& shell, std::string_view path);

// Counts down before shutting the computer down and then asks the system to
// power off, unless the user cancelled the countdown. A refusal is shown with
// the system's reason.
void confirmAndShutDown(RunFrontEnd& frontEnd, platform::PowerControl& power);

}  // namespace velmora::convert

#pragma once

#include <string_view>

#include "platform/registry.h"
#include "platform/shell.h"

namespace velmora::settings {

// The user guide beside the executable, opened on the first run and by the
// help command.
inline constexpr std::string_view kHelpFileName = "velmora.html";

// Opens the user guide in the program folder (ending with '/'); nothing when
// the folder is not known ("").
void openUserGuide(platform::Shell& shell, std::string_view programFolder);

// On the program's first run (the "Options" value "FirstRun" missing or not
// 0), records "FirstRun" = 0 and opens the user guide. True when it was the
// first run. While "FirstRun" = 0 cannot be recorded, every start counts as the
// first.
bool checkFirstRun(platform::Registry& registry, platform::Shell& shell,
                   std::string_view programFolder);

}  // namespace velmora::settings

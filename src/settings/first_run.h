#pragma once

#include <string_view>

#include "platform/registry.h"
#include "platform/shell.h"

namespace velmora::settings {

// The user guide beside the executable, opened on the first run.
inline constexpr std::string_view kHelpFileName = "velmora.html";

// On the program's first run (the "Options" value "FirstRun" missing or not
// 0), records "FirstRun" = 0 and, when the program folder (ending with '/') is
// known, opens the help file in it. True when it was the first run. While
// "FirstRun" = 0 cannot be recorded, every start counts as the first.
bool checkFirstRun(platform::Registry& registry, platform::Shell& shell,
                   std::string_view programFolder);

}  // namespace velmora::settings

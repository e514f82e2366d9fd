#pragma once

#include <string_view>

#include "platform/command_line.h"

namespace velmora::convert {

// Appends text a user typed as one argument of its own. Text without blanks,
// tabs or quotes reads on the line as typed; other text is shown in double
// quotes. Either way it can never split into further options.
void appendUserText(platform::CommandLine& line, std::string_view text);

}  // namespace velmora::convert

#pragma once

#include <string>

#include "catalogue/output_format.h"

namespace velmora::convert {

// How a run names a format in its title line and in the rows it adds for a
// custom group: its description, or its extension in capitals when it has none.
std::string formatTitleName(const catalogue::OutputFormat& format);

}  // namespace velmora::convert

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::settings {

// The pieces between the separators, empty pieces left out, in order; an
// empty text gives none.
std::vector<std::string> splitList(std::string_view text, char separator);

}  // namespace velmora::settings

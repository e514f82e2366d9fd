#pragma once

#include <optional>
#include <string_view>

namespace velmora::inspect {

// The text after "-f " for raw streams that the converter tool cannot
// recognise by their content, chosen by the lower-case extension; none for
// every other extension.
std::optional<std::string_view> forcedInputFormat(std::string_view extension);

}  // namespace velmora::inspect

#pragma once

#include <optional>
#include <string_view>

namespace velmora::convert {

// The ratio an aspect text asks for: "16:9" gives 16 / 9 when both numbers
// are above 0.01, a single number gives itself (whatever its sign). None for
// an empty text or a pair that does not qualify. Numbers are read from the
// start of each part; what follows them is ignored.
std::optional<double> aspectTextRatio(std::string_view text);

}  // namespace velmora::convert

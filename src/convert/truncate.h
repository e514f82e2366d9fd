#pragma once

#include <cmath>
#include <limits>

namespace velmora::convert {

// The value truncated towards zero and held within the range of int, one
// short of its top so that rounding up to even cannot overflow (a ratio typed
// by a user may be tiny or huge); not-a-number gives 0.
inline int truncateToInt(double value) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max() - 1;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::fmin(std::fmax(value, kLowest), kHighest)));
}

}  // namespace velmora::convert

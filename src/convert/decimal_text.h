#pragma once

#include <string>

namespace velmora::convert {

// The number with three decimals ("29.970"), whatever the user's locale.
std::string threeDecimals(double value);

}  // namespace velmora::convert

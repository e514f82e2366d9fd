#pragma once

#include <string_view>

namespace velmora::inspect {

// Numbers at the start of a report field, read the way the tools' texts are
// read everywhere: leading white space, an optional sign, then the number;
// text without one reads as 0. Independent of the user's locale.

// Digits; a value beyond the range of int is cut to that range.
int leadingInteger(std::string_view text);

// Digits with an optional fraction after a '.'.
double leadingDecimal(std::string_view text);

}  // namespace velmora::inspect

#pragma once

#include <string_view>

namespace velmora::app {

// Numbers at the start of a text (a field of a tool's report, a stored
// setting), read the same way everywhere: leading white space, an optional
// sign, then the number; text without one reads as 0. Independent of the
// user's locale.

// Digits; a value beyond the range of int is cut to that range.
int leadingInteger(std::string_view text);

// Digits with an optional fraction after a '.'.
double leadingDecimal(std::string_view text);

}  // namespace velmora::app

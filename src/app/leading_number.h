#pragma once

#include <cstdint>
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

// A clock time "hours:minutes:seconds" in seconds: leadingInteger at the start
// and after each of the first two ':'; a part whose ':' is missing counts 0,
// and no part is held to its range.
std::int64_t clockSeconds(std::string_view text);

}  // namespace velmora::app

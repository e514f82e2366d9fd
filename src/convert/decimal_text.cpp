#include "convert/decimal_text.h"

#include <charconv>

namespace velmora::convert {

std::string threeDecimals(double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return std::string(text, result.ptr);
}

}  // namespace velmora::convert

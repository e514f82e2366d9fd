#include "app/leading_number.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace velmora::app {

namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops leading white space and a sign; true when the sign was '-'.
bool takeSign(std::string_view& text) {
    while (!text.empty() && isWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return negative;
}

}  // namespace

int leadingInteger(std::string_view text) {
    const bool negative = takeSign(text);
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) {
            break;
        }
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{INT_MAX} + 1);
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

double leadingDecimal(std::string_view text) {
    const bool negative = takeSign(text);
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length])) {
        ++length;
    }
    if (length < text.size() && text[length] == '.') {
        ++length;
        while (length < text.size() && isDigit(text[length])) {
            ++length;
        }
    }
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + length, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: a huge number, or a tiny fraction.
        const std::string_view number = text.substr(0, length);
        const bool huge = number.find_first_of("123456789") < number.find('.');
        value = huge ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

std::int64_t clockSeconds(std::string_view text) {
    std::int64_t seconds = std::int64_t{leadingInteger(text)} * 3600;
    const std::size_t minutes = text.find(':');
    if (minutes == std::string_view::npos) {
        return seconds;
    }
    seconds += std::int64_t{leadingInteger(text.substr(minutes + 1))} * 60;
    const std::size_t rest = text.find(':', minutes + 1);
    if (rest != std::string_view::npos) {
        seconds += leadingInteger(text.substr(rest + 1));
    }
    return seconds;
}

}  // namespace velmora::app

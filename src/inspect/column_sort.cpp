#include "inspect/column_sort.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "inspect/source_list.h"

namespace velmora::inspect {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    return text.substr(static_cast<std::size_t>(first - text.begin()));
}

// Reads "[+|-]digits" from the start of text and moves text past it.
std::optional<long long> takeInteger(std::string_view& text) {
    bool negative = false;
    std::string_view rest = withoutLeadingBlanks(text);
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') {
        return std::nullopt;
    }
    // Too many digits for any duration: the value stays 0.
    long long value = 0;
    const auto end = std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr;
    text = rest.substr(static_cast<std::size_t>(end - rest.data()));
    return negative ? -value : value;
}

template <typename T>
int threeWay(T first, T second) {
    return first < second ? -1 : (second < first ? 1 : 0);
}

}  // namespace

bool SortToggle::click(Column column) {
    ascending_ = column_ != column || !ascending_;
    column_ = column;
    return ascending_;
}

double leadingNumber(std::string_view text) {
    std::string_view rest = withoutLeadingBlanks(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Digits and one decimal point only: no exponent, no "inf" or "nan".
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789."), rest.size());
    double value = 0.0;
    std::from_chars(rest.data(), rest.data() + digits, value, std::chars_format::fixed);
    return negative ? -value : value;
}

long long durationSeconds(std::string_view text) {
    long long parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        const std::optional<long long> part = takeInteger(text);
        if (!part) {
            break;
        }
        parts[count++] = *part;
        if (text.empty() || text.front() != ':') {
            break;
        }
        text.remove_prefix(1);
    }
    // The bound keeps the sums below from overflowing.
    parts[0] = std::clamp(parts[0], 0LL, std::numeric_limits<long long>::max() / 3600 - 60);
    parts[1] = std::clamp(parts[1], 0LL, 59LL);
    parts[2] = std::clamp(parts[2], 0LL, 59LL);
    switch (count) {
        case 1:
            return parts[0];
        case 2:
            return parts[0] * 60 + parts[1];
        case 3:
            return parts[0] * 3600 + parts[1] * 60 + parts[2];
        default:
            return 0;
    }
}

int compareCells(SortKind kind, std::string_view first, std::string_view second) {
    switch (kind) {
        case SortKind::Number:
            return threeWay(leadingNumber(first), leadingNumber(second));
        case SortKind::Duration:
            return threeWay(durationSeconds(first), durationSeconds(second));
        case SortKind::Text:
            break;
    }
    return threeWay(std::strcoll(std::string(first).c_str(), std::string(second).c_str()), 0);
}

void sortByColumn(SourceList& list, Column column, bool ascending) {
    const auto index = static_cast<std::size_t>(column);
    const SortKind kind = kColumns[index].sortKind;
    list.sortRows([=](const SourceRow& first, const SourceRow& second) {
        const int order = compareCells(kind, first.cells[index], second.cells[index]);
        return ascending ? order < 0 : order > 0;
    });
}

}  // namespace velmora::inspect

#include "inspect/column_sort.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "app/leading_number.h"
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

// By the user's collation order.
int collate(const char* first, const char* second) {
    return threeWay(std::strcoll(first, second), 0);
}

// What each kind of cell sorts by; the text of a text cell stays in the list.
double numberKey(const std::string& cell) {
    return app::leadingDecimal(cell);
}

long long durationKey(const std::string& cell) {
    return durationSeconds(cell);
}

const char* textKey(const std::string& cell) {
    return cell.c_str();
}

// The keys of a column's cells, worked out once per row.
template <typename Key>
std::vector<Key> columnKeys(const SourceList& list, Column column, Key (*key)(const std::string&)) {
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (std::size_t row = 0; row < list.size(); ++row) {
        keys.push_back(key(list.cell(row, column)));
    }
    return keys;
}

// The row indexes in the order of their keys (compare gives negative, zero or
// positive); rows with equal keys keep their order.
template <typename Key>
std::vector<std::size_t> orderByKeys(const std::vector<Key>& keys, bool ascending,
                                     int (*compare)(Key, Key)) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t first, std::size_t second) {
        const int sign = compare(keys[first], keys[second]);
        return ascending ? sign < 0 : sign > 0;
    });
    return order;
}

}  // namespace

bool SortToggle::click(Column column) {
    ascending_ = column_ != column || !ascending_;
    column_ = column;
    return ascending_;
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

int compareCells(SortKind kind, const std::string& first, const std::string& second) {
    switch (kind) {
        case SortKind::Number:
            return threeWay(app::leadingDecimal(first), app::leadingDecimal(second));
        case SortKind::Duration:
            return threeWay(durationSeconds(first), durationSeconds(second));
        case SortKind::Text:
            break;
    }
    return collate(first.c_str(), second.c_str());
}

void sortByColumn(SourceList& list, Column column, bool ascending) {
    std::vector<std::size_t> order;
    switch (kColumns[static_cast<std::size_t>(column)].sortKind) {
        case SortKind::Number:
            order = orderByKeys(columnKeys(list, column, numberKey), ascending, threeWay<double>);
            break;
        case SortKind::Duration:
            order =
                orderByKeys(columnKeys(list, column, durationKey), ascending, threeWay<long long>);
            break;
        case SortKind::Text:
            order = orderByKeys(columnKeys(list, column, textKey), ascending, collate);
            break;
    }
    list.reorderRows(order);
}

}  // namespace velmora::inspect

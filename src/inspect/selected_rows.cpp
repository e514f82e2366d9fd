#include "inspect/selected_rows.h"

#include <ranges>

#include "inspect/source_list.h"

namespace velmora::inspect {

std::vector<std::size_t> selectedRows(const SourceList& list) {
    std::vector<std::size_t> rows;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list.row(index).selected) {
            rows.push_back(index);
        }
    }
    return rows;
}

std::optional<std::size_t> focusedSelectedRow(const SourceList& list) {
    const std::optional<std::size_t> focused = list.focusedRow();
    if (focused && list.row(*focused).selected) {
        return focused;
    }
    return std::nullopt;
}

std::optional<std::size_t> moveSelectedUp(SourceList& list) {
    const std::vector<std::size_t> rows = selectedRows(list);
    if (rows.empty() || rows.front() == 0) {
        return std::nullopt;
    }
    for (const std::size_t row : rows) {
        list.swapRows(row, row - 1);
    }
    return rows.front() - 1;
}

std::optional<std::size_t> moveSelectedDown(SourceList& list) {
    const std::vector<std::size_t> rows = selectedRows(list);
    if (rows.empty() || rows.back() + 1 == list.size()) {
        return std::nullopt;
    }
    for (const std::size_t row : rows | std::views::reverse) {
        list.swapRows(row, row + 1);
    }
    return rows.back() + 1;
}

void removeSelectedRows(SourceList& list) {
    // From the bottom, so that the rows still to go keep their places.
    for (const std::size_t row : selectedRows(list) | std::views::reverse) {
        list.removeRow(row);
    }
}

std::optional<long long> totalDuration(const SourceList& list, RowScope scope) {
    std::optional<long long> total;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (scope == RowScope::All || list.row(index).selected) {
            total = total.value_or(0) + list.row(index).item->duration;
        }
    }
    return total;
}

}  // namespace velmora::inspect

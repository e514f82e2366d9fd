#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velmora::inspect {

class SourceList;

// Commands on the rows the user has selected in the list.

// The selected rows, from the top.
std::vector<std::size_t> selectedRows(const SourceList& list);

// The row that has the focus, when it is also selected.
std::optional<std::size_t> focusedSelectedRow(const SourceList& list);

// Moves every selected row one place up, so that a block of selected rows
// moves as a whole, with their marks. Nothing moves when no row is selected
// or the first selected row is the top row. Returns the row to scroll into
// view (where the first selected row went), or none when nothing moved.
std::optional<std::size_t> moveSelectedUp(SourceList& list);

// The same one place down; nothing moves when the last selected row is the
// bottom row. Returns where the last selected row went.
std::optional<std::size_t> moveSelectedDown(SourceList& list);

// Removes the selected rows, each as SourceList::removeRow does.
void removeSelectedRows(SourceList& list);

// The sum of the durations (whole seconds) of the selected rows, or of all
// rows; none when that takes no row.
enum class RowScope { Selected, All };
std::optional<long long> totalDuration(const SourceList& list, RowScope scope);

}  // namespace velmora::inspect

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "inspect/source_cells.h"

namespace velmora::inspect {

class SourceList;

// The column the list was last sorted by and in which direction. A click on
// a column sorts it ascending, a second click on the same column descending,
// and so on.
class SortToggle {
  public:
    // Records a click on the column; true when it sorts ascending.
    bool click(Column column);

    std::optional<Column> column() const { return column_; }
    bool ascending() const { return ascending_; }

  private:
    std::optional<Column> column_;
    bool ascending_ = true;
};

// The seconds of a cell of up to three numbers separated by ':': seconds;
// minutes and seconds; or hours, minutes and seconds. A negative first number
// counts as 0, the others are kept within 0 … 59; no number gives 0.
long long durationSeconds(std::string_view text);

// Negative, zero or positive as the first cell sorts before, with or after
// the second under the kind: text by the user's collation order (letter case
// counts), numbers by the number they start with (app::leadingDecimal),
// durations by durationSeconds.
int compareCells(SortKind kind, const std::string& first, const std::string& second);

// Sorts the list's rows by the texts of a column, under the column's sort
// kind; rows whose cells compare equal keep their order.
void sortByColumn(SourceList& list, Column column, bool ascending);

}  // namespace velmora::inspect

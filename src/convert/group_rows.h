#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "catalogue/output_format.h"
#include "inspect/source_list.h"

namespace velmora::convert {

// The first cell of a row added for a member format of a custom group.
std::string groupRowLabel(const catalogue::OutputFormat& member);

// The refusal of a run to a custom group none of whose formats is in the
// catalogue.
std::string noMembersMessage(std::string_view groupName);

// Removes every row that an earlier run added for a custom group, from the
// last row to the first.
void removeGroupRows(inspect::SourceList& list);

// Below every row to convert (every row, or the selected ones), adds one row
// per member format in the members' order, each holding a copy of the row's
// source that converts to that member. Rows whose source still needs loading
// get none. With selectedOnly the new rows are selected. The copies are not
// listed as sources of their own.
void expandGroupRows(inspect::SourceList& list, bool selectedOnly,
                     const std::vector<catalogue::OutputFormat*>& members);

// For a run to a custom group, adds the rows of its member formats that are in
// the catalogue (expandGroupRows); other formats add nothing. The refusal
// (noMembersMessage) when the group has no such member, else "".
std::string addGroupRows(inspect::SourceList& list, bool selectedOnly,
                         const catalogue::OutputFormat& format,
                         const catalogue::FormatCatalogue& catalogue);

}  // namespace velmora::convert

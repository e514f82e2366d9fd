#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "platform/registry.h"

namespace velmora::settings {

// A named set of output formats: converting to it converts every source to
// each member format. The ids keep their order (ascending when built in the
// customize dialog, as stored when read back) and are not checked against the
// catalogue.
struct CustomFormatGroup {
    std::string name;
    std::vector<int> formatIds;

    bool operator==(const CustomFormatGroup&) const = default;
};

// The groups stored in the "CustomOutFormats" key as "COF<n>Name" and
// "COF<n>FIDs" (ids as "80,1160,"), n = 1, 2, …: reading stops at the first
// missing or empty name; a group whose ids value is missing, empty or gives no
// id is left out and reading goes on. No key gives no groups.
std::vector<CustomFormatGroup> loadCustomGroups(const platform::Registry& registry);

// Replaces the "CustomOutFormats" key by the groups, numbered from 1 in list
// order. False when the key could not be written.
bool saveCustomGroups(const std::vector<CustomFormatGroup>& groups, platform::Registry& registry);

// The ids of a stored ids text: from the start, as long as text is left, a
// decimal integer (leading blanks skipped, an optional sign, no digits giving
// 0, kept within the int range) and then on after the next comma, stopping
// where no comma follows.
std::vector<int> parseFormatIds(std::string_view text);

// The pseudo-format that stands for the group at the position (from 0) in the
// format combo box: a blank record with id 21001 + position, the CustomGroup
// category and a pointer to the group, which must outlive it.
catalogue::OutputFormat groupFormatEntry(CustomFormatGroup& group, std::size_t position);

// The catalogue's records of the group's ids, in the group's order; ids that
// no record carries are left out.
std::vector<catalogue::OutputFormat*> groupMemberFormats(
    const CustomFormatGroup& group, const catalogue::FormatCatalogue& catalogue);

}  // namespace velmora::settings

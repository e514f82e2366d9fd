#pragma once

#include <string>
#include <vector>

#include "catalogue/format_catalogue.h"

namespace velmora::ui {

class ColorComboBox;

// One output format as the format list offers it.
struct FormatChoice {
    int id = -1;
    std::string label;  // "description (*.ext)", or the extension in capitals
    catalogue::FormatCategory category = catalogue::FormatCategory::None;
};

// The catalogue's formats in catalogue order.
std::vector<FormatChoice> catalogueChoices(const catalogue::FormatCatalogue& catalogue);

// Appends the "Customize Output Formats" entry.
void addCustomizeItem(ColorComboBox& combo);

// Appends one entry per format, " to " and its label. Each run of formats of
// one category shares a colour, the next run takes the next colour of the
// palette, starting with black.
void appendFormatItems(ColorComboBox& combo, const std::vector<FormatChoice>& choices);

// Replaces the entries of custom groups by one per group name, in order, right
// after the first entry; the groups' ids count up from kFirstCustomGroupId.
void replaceGroupItems(ColorComboBox& combo, const std::vector<std::string>& groupNames);

}  // namespace velmora::ui

#pragma once

#include <string>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "settings/custom_format_group.h"

namespace velmora::cli {

// "ID<TAB>LABEL" lines: every custom group (21001, 21002, … and its name), then
// every catalogue format with its label, in the format list's order.
std::string formatListing(const catalogue::FormatCatalogue& catalogue,
                          const std::vector<settings::CustomFormatGroup>& groups);

// The format of an id, as the format list holds it: a catalogue record, or for
// a group id the group's entry, which is made in groupEntry. Null when the id
// names neither.
catalogue::OutputFormat* chooseFormat(int id, const catalogue::FormatCatalogue& catalogue,
                                      std::vector<settings::CustomFormatGroup>& groups,
                                      catalogue::OutputFormat& groupEntry);

}  // namespace velmora::cli

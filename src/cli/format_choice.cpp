#include "cli/format_choice.h"

namespace velmora::cli {

std::string formatListing(const catalogue::FormatCatalogue& catalogue,
                          const std::vector<settings::CustomFormatGroup>& groups) {
    std::string listing;
    for (std::size_t position = 0; position < groups.size(); ++position) {
        listing += std::to_string(catalogue::kFirstCustomGroupId + static_cast<int>(position)) +
                   "\t" + groups[position].name + "\n";
    }
    for (const auto& format : catalogue) {
        listing += std::to_string(format->id) + "\t" + catalogue::formatLabel(*format) + "\n";
    }
    return listing;
}

catalogue::OutputFormat* chooseFormat(int id, const catalogue::FormatCatalogue& catalogue,
                                      std::vector<settings::CustomFormatGroup>& groups,
                                      catalogue::OutputFormat& groupEntry) {
    const long position = static_cast<long>(id) - catalogue::kFirstCustomGroupId;
    if (position >= 0 && position < static_cast<long>(groups.size())) {
        groupEntry = settings::groupFormatEntry(groups[static_cast<std::size_t>(position)],
                                                static_cast<std::size_t>(position));
        return &groupEntry;
    }
    return catalogue::findFormat(catalogue, id);
}

}  // namespace velmora::cli

#include "settings/custom_format_group.h"

#include "app/leading_number.h"
#include "settings/registry_keys.h"
#include "settings/stored_text.h"

namespace velmora::settings {

namespace {

std::string nameValue(std::size_t number) {
    return "COF" + std::to_string(number) + "Name";
}

std::string idsValue(std::size_t number) {
    return "COF" + std::to_string(number) + "FIDs";
}

}  // namespace

std::vector<int> parseFormatIds(std::string_view text) {
    std::vector<int> ids;
    while (!text.empty()) {
        ids.push_back(app::leadingInteger(text));
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return ids;
}

std::vector<CustomFormatGroup> loadCustomGroups(const platform::Registry& registry) {
    std::vector<CustomFormatGroup> groups;
    const std::optional<platform::RegistryKey> key =
        registry.openKey(programKeyPath(kCustomGroupsKey));
    if (!key) {
        return groups;
    }
    for (std::size_t number = 1;; ++number) {
        const std::optional<std::string> name =
            storedTextLongerThan(*key, nameValue(number), kEmptyTextSize);
        if (!name) {
            break;
        }
        const std::optional<std::string> ids =
            storedTextLongerThan(*key, idsValue(number), kEmptyTextSize);
        if (!ids) {
            continue;
        }
        CustomFormatGroup group{*name, parseFormatIds(*ids)};
        if (!group.formatIds.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

bool saveCustomGroups(const std::vector<CustomFormatGroup>& groups, platform::Registry& registry) {
    platform::RegistryKeyWriter key = registry.recreateKey(programKeyPath(kCustomGroupsKey));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string ids;
        for (const int id : groups[i].formatIds) {
            ids += std::to_string(id) + ",";
        }
        key.writeString(nameValue(i + 1), groups[i].name);
        key.writeString(idsValue(i + 1), ids);
    }
    return key.commit();
}

catalogue::OutputFormat groupFormatEntry(CustomFormatGroup& group, std::size_t position) {
    catalogue::OutputFormat entry;
    catalogue::resetFormat(entry);
    entry.id = catalogue::kFirstCustomGroupId + static_cast<int>(position);
    entry.category = catalogue::FormatCategory::CustomGroup;
    entry.group = &group;
    return entry;
}

std::vector<catalogue::OutputFormat*> groupMemberFormats(
    const CustomFormatGroup& group, const catalogue::FormatCatalogue& catalogue) {
    std::vector<catalogue::OutputFormat*> members;
    for (const int id : group.formatIds) {
        if (catalogue::OutputFormat* format = catalogue::findFormat(catalogue, id)) {
            members.push_back(format);
        }
    }
    return members;
}

}  // namespace velmora::settings

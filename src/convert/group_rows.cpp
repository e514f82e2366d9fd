#include "convert/group_rows.h"

#include <memory>

#include "convert/format_title.h"
#include "convert/job_list.h"
#include "settings/custom_format_group.h"

namespace velmora::convert {

namespace {

// A copy of the source's description, as a job of its own for the member.
std::unique_ptr<inspect::SourceItem> groupRowItem(const inspect::SourceItem& source,
                                                  const catalogue::OutputFormat& member) {
    auto copy = std::make_unique<inspect::SourceItem>();
    copy->kind = source.kind;
    copy->path = source.path;
    copy->extension = source.extension;
    copy->vtsNumber = source.vtsNumber;
    copy->titleNumber = source.titleNumber;
    copy->dvdFolder = source.dvdFolder;
    copy->videoStreamId = source.videoStreamId;
    copy->width = source.width;
    copy->height = source.height;
    copy->frameRate = source.frameRate;
    copy->displayAspect = source.displayAspect;
    copy->videoBitRate = source.videoBitRate;
    copy->audioStreamIndex = source.audioStreamIndex;
    copy->audioStreamIds = source.audioStreamIds;
    copy->audioChannels = source.audioChannels;
    copy->audioSampleRates = source.audioSampleRates;
    copy->audioBitRates = source.audioBitRates;
    copy->duration = source.duration;
    copy->needsLoading = source.needsLoading;
    copy->loaded = source.loaded;
    copy->tempPath = source.tempPath;
    copy->isGroupRow = true;
    copy->groupFormat = &member;
    return copy;
}

}  // namespace

std::string groupRowLabel(const catalogue::OutputFormat& member) {
    return "   to " + formatTitleName(member);
}

std::string noMembersMessage(std::string_view groupName) {
    return "There're not any output formats associated with custom format \"" +
           std::string(groupName) +
           "\". Please choose one or more output formats for the format before converting.";
}

void removeGroupRows(inspect::SourceList& list) {
    for (std::size_t row = list.size(); row-- > 0;) {
        if (list.item(row).isGroupRow) {
            list.removeRow(row);
        }
    }
}

void expandGroupRows(inspect::SourceList& list, bool selectedOnly,
                     const std::vector<catalogue::OutputFormat*>& members) {
    for (std::size_t row = list.size(); row-- > 0;) {
        if (!takesPart(list, row, selectedOnly) || waitsForLoading(list.item(row))) {
            continue;
        }
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            inspect::RowCells cells;
            cells[static_cast<std::size_t>(inspect::Column::File)] = groupRowLabel(**member);
            list.insertRow(row + 1, groupRowItem(list.item(row), **member), std::move(cells),
                           selectedOnly);
        }
    }
}

std::string addGroupRows(inspect::SourceList& list, bool selectedOnly,
                         const catalogue::OutputFormat& format,
                         const catalogue::FormatCatalogue& catalogue) {
    if (format.category != catalogue::FormatCategory::CustomGroup) {
        return {};
    }
    const std::vector<catalogue::OutputFormat*> members =
        settings::groupMemberFormats(*format.group, catalogue);
    if (members.empty()) {
        return noMembersMessage(format.group->name);
    }
    expandGroupRows(list, selectedOnly, members);
    return {};
}

}  // namespace velmora::convert

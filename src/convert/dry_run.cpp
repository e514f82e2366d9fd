#include "convert/dry_run.h"

#include "convert/group_rows.h"
#include "convert/job_list.h"
#include "settings/custom_format_group.h"

namespace velmora::convert {

RunPlan planRun(inspect::SourceList& list, catalogue::OutputFormat& format,
                const catalogue::FormatCatalogue& catalogue, JobLauncher& launcher) {
    RunPlan plan;
    removeGroupRows(list);
    if (format.category == catalogue::FormatCategory::CustomGroup) {
        const auto members = settings::groupMemberFormats(*format.group, catalogue);
        if (members.empty()) {
            plan.error = noMembersMessage(format.group->name);
            return plan;
        }
        expandGroupRows(list, false, members);
    }
    launcher.clearReservedOutputs();
    launcher.reserveSources(listedSourceFiles(list));
    for (inspect::SourceItem* job : buildJobList(list, false, format)) {
        catalogue::OutputFormat& target = *jobFormat(*job, &format, catalogue);
        PlannedJob planned{job, std::nullopt, {}};
        const PlacementResult place = launcher.placeOutput(*job, target, false);
        if (place.placed) {
            planned.command = launcher.buildCommand(*job, target);
        } else {
            planned.error = place.error;
        }
        plan.jobs.push_back(std::move(planned));
    }
    launcher.clearReservedOutputs();
    launcher.reserveSources(listedSourceFiles(list));
    for (const PlannedJob& planned : plan.jobs) {
        planned.job->outputPath.clear();
    }
    return plan;
}

}  // namespace velmora::convert

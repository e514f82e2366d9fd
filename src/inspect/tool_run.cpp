#include "inspect/tool_run.h"

#include <utility>

namespace velmora::inspect {

ToolRun::ToolRun(platform::ToolProcess process, ToolEventQueue& events, app::RunId run,
                 SourceItem* job, std::uint32_t durationSeconds)
    : process_(std::move(process)),
      monitor_(monitorTool, MonitorParams{&events, run, &process_, job, durationSeconds}) {}

ToolRun::~ToolRun() {
    process_.terminate();
    monitor_.join();
    process_.end();
}

}  // namespace velmora::inspect

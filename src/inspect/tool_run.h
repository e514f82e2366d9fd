#pragma once

#include <thread>

#include "inspect/tool_monitor.h"
#include "platform/tool_process.h"

namespace velmora::inspect {

// A converting tool together with the thread that monitors it: what a job
// holds from the start of its tool until the job has ended or was cancelled.
// Ending the hold (destruction) kills whatever is left of the tool's process
// group, waits for the monitor thread and reaps the tool, so no descriptor,
// zombie or reading thread outlives it. The event queue must outlive it.
// Created and destroyed on the user-interface thread.
class ToolRun {
  public:
    ToolRun(platform::ToolProcess process, ToolEventQueue& events, app::RunId run, SourceItem* job,
            std::uint32_t durationSeconds);
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;
    ~ToolRun();

    pid_t pid() const { return process_.pid(); }

    // Gives the tool's whole process group the class's nice value.
    void setPriority(platform::PriorityClass priority) { process_.setPriority(priority); }

  private:
    platform::ToolProcess process_;
    std::thread monitor_;
};

}  // namespace velmora::inspect

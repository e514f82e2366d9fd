#pragma once

#include <string>

#include "app/event_queue.h"
#include "inspect/tool_monitor.h"
#include "platform/command_line.h"
#include "platform/tool_process.h"

namespace velmora::inspect {

struct SourceItem;

// Probing: the calling thread reads the tool's report until the tool has
// ended.
struct ProbeMode {
    std::string workingFolder;  // the program folder; "" keeps ours
};

// Converting: the tool is left running, watched by a monitor thread of its
// own that posts the job's events to the queue, tagged with the run.
struct ConversionMode {
    std::string workingFolder;
    platform::PriorityClass priority = platform::PriorityClass::Normal;
    ToolEventQueue& events;
    app::RunId run = 0;
};

// Runs a tool on the item's source. False when the tool could not be started
// (nothing is posted then), or when a probe's report named no stream.
bool runTool(const platform::CommandLine& command, const ProbeMode& mode, SourceItem& job);

// Starts a converting tool; the job holds it (its `tool`) until the job ends.
// Call from the user-interface thread: the tool dies when this thread does.
bool runTool(const platform::CommandLine& command, const ConversionMode& mode, SourceItem& job);

}  // namespace velmora::inspect

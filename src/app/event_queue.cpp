#include "app/event_queue.h"

#include <atomic>

namespace velmora::app {

RunId newRunId() {
    static std::atomic<RunId> lastRun{0};
    return ++lastRun;
}

}  // namespace velmora::app

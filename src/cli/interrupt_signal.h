#pragma once

#include <signal.h>

#include <optional>

#include "platform/pipe.h"

namespace velmora::cli {

// Turns Ctrl-C (SIGINT) and SIGTERM into a request that the program's loop
// picks up: the handler only writes a byte into a pipe. A second signal that
// arrives before the first was taken ends the program at once, as if it had
// no handler. One object at a time; it restores the previous handling when it
// goes.
class InterruptSignal {
  public:
    InterruptSignal();
    InterruptSignal(const InterruptSignal&) = delete;
    InterruptSignal& operator=(const InterruptSignal&) = delete;
    ~InterruptSignal();

    // Whether an interrupt arrived and has not been taken yet.
    bool pending();

    // Takes the pending interrupt: true when there was one.
    bool take();

    // Waits up to timeoutMs for an interrupt; true when one is pending.
    bool wait(int timeoutMs);

  private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    std::optional<platform::Pipe> wake_;  // none when it could not be made
    bool pending_ = false;

    void collect();
};

}  // namespace velmora::cli

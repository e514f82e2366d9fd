#include "cli/interrupt_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::cli {

namespace {

int wakePipe[2] = {-1, -1};
volatile sig_atomic_t unanswered = 0;

void onInterrupt(int signalNumber) {
    const int savedErrno = errno;
    if (unanswered) {
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
    }
    unanswered = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

InterruptSignal::InterruptSignal() {
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

InterruptSignal::~InterruptSignal() {
    if (wakePipe[0] < 0) {
        return;
    }
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
    unanswered = 0;
}

void InterruptSignal::collect() {
    char bytes[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
        pending_ = true;
    }
}

bool InterruptSignal::pending() {
    collect();
    return pending_;
}

bool InterruptSignal::take() {
    collect();
    const bool was = pending_;
    pending_ = false;
    unanswered = 0;
    return was;
}

bool InterruptSignal::wait(int timeoutMs) {
    if (pending()) {
        return true;
    }
    pollfd wake{wakePipe[0], POLLIN, 0};
    poll(&wake, 1, timeoutMs);
    return pending();
}

}  // namespace velmora::cli

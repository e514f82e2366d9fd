#include "ffmpeg_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/child_start.h"
#include "platform/descriptor_io.h"
#include "platform/pipe.h"

namespace velmora::quvex {

namespace {

constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::atomic<pid_t> runningChild{0};

void passOnToChild(int signal) {
    const pid_t child = runningChild.load();
    if (child > 0) {
        kill(child, signal);
    }
}

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// Without SA_RESTART: a signal interrupts the wait for ffmpeg's output, so
// that it is passed on at once even where the handler only runs between calls
// (as under sanitizers); every read and wait here retries after EINTR. A
// reader gone from our error output must not end us while ffmpeg still writes.
void installSignalForwarding() {
    struct sigaction action {};
    action.sa_handler = passOnToChild;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : kStopSignals) {
        sigaction(signal, &action, nullptr);
    }
    signal(SIGPIPE, SIG_IGN);
}

// Stop signals are held back while the child starts, so that none arrives
// before we know whom to pass it on to.
platform::ChildStart startChild(const std::vector<std::string>& argv, int messages) {
    const sigset_t stopSignals = stopSignalSet();
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &previousMask);
    installSignalForwarding();
    platform::ChildSetup setup;
    setup.argv = argv;
    setup.streams[STDERR_FILENO] = messages;
    setup.diesWithStarter = true;
    const platform::ChildStart child = platform::startChild(setup);
    if (child.pid > 0) {
        runningChild.store(child.pid);
    }
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    return child;
}

FfmpegEnd waitForEnd(pid_t child) {
    const int waitStatus = platform::reapChild(child).value_or(0);
    runningChild.store(0);
    FfmpegEnd end;
    end.started = true;
    if (WIFSIGNALED(waitStatus)) {
        end.signal = WTERMSIG(waitStatus);
    } else {
        end.exitCode = WEXITSTATUS(waitStatus);
    }
    return end;
}

void passOutputOn(int messages, const std::function<void(std::string_view)>& onOutput) {
    std::array<char, 65536> block;
    for (;;) {
        const ssize_t count = platform::readRetrying(messages, block.data(), block.size());
        if (count <= 0) {
            return;
        }
        onOutput(std::string_view(block.data(), static_cast<std::size_t>(count)));
    }
}

}  // namespace

FfmpegEnd runFfmpeg(const std::string& ffmpegPath, const Arguments& arguments,
                    const std::function<void(std::string_view)>& onOutput) {
    std::vector<std::string> argv{ffmpegPath};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::optional<platform::Pipe> messages = platform::makePipe();
    if (!messages) {
        return FfmpegEnd{false, errno};
    }
    const platform::ChildStart child = startChild(argv, messages->writeEnd.get());
    if (child.pid < 0) {
        return FfmpegEnd{false, child.error};
    }
    messages->writeEnd.reset();
    passOutputOn(messages->readEnd.get(), onOutput);
    return waitForEnd(child.pid);
}

}  // namespace velmora::quvex

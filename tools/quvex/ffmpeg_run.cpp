#include "ffmpeg_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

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

// Both ends of a pipe whose descriptors close when this process starts another program.
class Pipe {
  public:
    Pipe() { valid_ = pipe2(ends_.data(), O_CLOEXEC) == 0; }
    ~Pipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool valid() const { return valid_; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeReadEnd() { closeEnd(0); }
    void closeWriteEnd() { closeEnd(1); }

  private:
    void closeEnd(std::size_t end) {
        if (valid_ && ends_[end] >= 0) {
            close(ends_[end]);
            ends_[end] = -1;
        }
    }
    std::array<int, 2> ends_{-1, -1};
    bool valid_ = false;
};

// In the forked child: becomes ffmpeg. Only calls that are safe between fork
// and exec. An exec failure is reported through startReport as its errno.
[[noreturn]] void becomeFfmpeg(const std::vector<char*>& argv, int messages, int startReport,
                               pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(EXIT_FAILURE);
    }
    dup2(messages, STDERR_FILENO);
    close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC);
    for (int signal : kStopSignals) {
        ::signal(signal, SIG_DFL);
    }
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(startReport, &error, sizeof error);
    _exit(EXIT_FAILURE);
}

// Stop signals are held back while the child starts, so that none arrives
// before we know whom to pass it on to.
pid_t startChild(const std::vector<char*>& argv, const Pipe& messages, const Pipe& startReport) {
    const sigset_t stopSignals = stopSignalSet();
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &previousMask);
    installSignalForwarding();
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        becomeFfmpeg(argv, messages.writeEnd(), startReport.writeEnd(), parent);
    }
    if (child > 0) {
        runningChild.store(child);
    }
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    return child;
}

// The errno the child sent when its exec failed; 0 once it became ffmpeg.
int startError(int startReport) {
    int error = 0;
    ssize_t count = 0;
    do {
        count = read(startReport, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count == sizeof error ? error : 0;
}

FfmpegEnd waitForEnd(pid_t child) {
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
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
        const ssize_t count = read(messages, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        onOutput(std::string_view(block.data(), static_cast<std::size_t>(count)));
    }
}

}  // namespace

FfmpegEnd runFfmpeg(const std::string& ffmpegPath, const Arguments& arguments,
                    const std::function<void(std::string_view)>& onOutput) {
    std::vector<std::string> texts{ffmpegPath};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    Pipe messages;
    Pipe startReport;
    if (!messages.valid() || !startReport.valid()) {
        return FfmpegEnd{false, errno};
    }
    const pid_t child = startChild(argv, messages, startReport);
    if (child < 0) {
        return FfmpegEnd{false, errno};
    }
    messages.closeWriteEnd();
    startReport.closeWriteEnd();
    if (const int error = startError(startReport.readEnd()); error != 0) {
        waitForEnd(child);
        return FfmpegEnd{false, error};
    }
    passOutputOn(messages.readEnd(), onOutput);
    return waitForEnd(child);
}

}  // namespace velmora::quvex

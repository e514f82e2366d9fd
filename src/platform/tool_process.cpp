#include "platform/tool_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <utility>

extern char** environ;

namespace velmora::platform {

namespace {

constexpr int kExecFailedStatus = 127;

// A descriptor closed when it goes out of scope unless released.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&&) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
};

struct Pipe {
    Descriptor readEnd;
    Descriptor writeEnd;
};

std::optional<Pipe> makePipe() {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

// Everything the child needs, prepared before the fork: the child of a
// threaded program may only make async-signal-safe calls.
struct ChildSetup {
    std::vector<char*> argv;
    const char* workingFolder = nullptr;
    std::optional<int> nice;
    pid_t parent = 0;
    int input = -1;
    int output = -1;
    int failureReport = -1;
};

[[noreturn]] void failChild(int failureReport) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(failureReport, &error, sizeof error);
    _exit(kExecFailedStatus);
}

[[noreturn]] void runChild(const ChildSetup& setup) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != setup.parent) {
        _exit(kExecFailedStatus);  // the program ended before the signal was armed
    }
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        sigaction(signal, &defaultAction, nullptr);
    }
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    sigprocmask(SIG_SETMASK, &noneBlocked, nullptr);

    // Moved above the standard three first, in case the program runs with
    // one of them closed and a pipe end took its number.
    const int report = fcntl(setup.failureReport, F_DUPFD_CLOEXEC, 3);
    const int input = fcntl(setup.input, F_DUPFD_CLOEXEC, 3);
    const int output = fcntl(setup.output, F_DUPFD_CLOEXEC, 3);
    if (report < 0) {
        _exit(kExecFailedStatus);
    }
    if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) != STDIN_FILENO ||
        dup2(output, STDOUT_FILENO) != STDOUT_FILENO ||
        dup2(output, STDERR_FILENO) != STDERR_FILENO) {
        failChild(report);
    }
    // Whatever a library opened without the flag must not reach the tool.
    close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC);
    if (setup.workingFolder != nullptr && chdir(setup.workingFolder) != 0) {
        failChild(report);
    }
    if (setup.nice) {
        setpriority(PRIO_PROCESS, 0, *setup.nice);
    }
    execve(setup.argv[0], setup.argv.data(), environ);
    failChild(report);
}

// Forks with every signal blocked, so that none of our handlers runs in the
// child before it has reset them.
pid_t forkChild(const ChildSetup& setup) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = fork();
    if (pid == 0) {
        runChild(setup);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return pid;
}

// The error the child reported before it could run the tool; 0 when the
// tool runs (the report pipe closed on exec).
int childFailure(int reportReadEnd) {
    int error = 0;
    ssize_t count = -1;
    do {
        count = ::read(reportReadEnd, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count == sizeof error ? error : 0;
}

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

int pollRetrying(pollfd* descriptors, nfds_t count, int timeoutMs) {
    int ready = -1;
    do {
        ready = poll(descriptors, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

}  // namespace

std::optional<int> niceValue(PriorityClass priority) {
    switch (priority) {
        case PriorityClass::High:
            return -10;
        case PriorityClass::AboveNormal:
            return -5;
        case PriorityClass::Normal:
            return 0;
        case PriorityClass::BelowNormal:
            return 10;
        case PriorityClass::Idle:
            return 19;
    }
    return std::nullopt;
}

std::optional<ToolProcess> ToolProcess::start(const std::vector<std::string>& argv,
                                              const ToolOptions& options) {
    if (argv.empty()) {
        return std::nullopt;
    }
    std::optional<Pipe> output = makePipe();
    std::optional<Pipe> input = makePipe();
    std::optional<Pipe> report = makePipe();
    if (!output || !input || !report) {
        return std::nullopt;
    }

    ChildSetup setup;
    for (const std::string& argument : argv) {
        setup.argv.push_back(const_cast<char*>(argument.c_str()));
    }
    setup.argv.push_back(nullptr);
    if (!options.workingFolder.empty()) {
        setup.workingFolder = options.workingFolder.c_str();
    }
    if (options.priority) {
        setup.nice = niceValue(*options.priority);
    }
    setup.parent = getpid();
    setup.input = input->readEnd.get();
    setup.output = output->writeEnd.get();
    setup.failureReport = report->writeEnd.get();

    const pid_t pid = forkChild(setup);
    if (pid < 0) {
        return std::nullopt;
    }
    // The tool's standard input is at its end from the start; the write ends
    // belong to the tool alone, so our reads end when it and its children do.
    input.reset();
    output->writeEnd.reset();
    report->writeEnd.reset();
    if (childFailure(report->readEnd.get()) != 0) {
        reap(pid);
        return std::nullopt;
    }
    Descriptor exitNotice(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (exitNotice.get() < 0 || fcntl(output->readEnd.get(), F_SETFL, O_NONBLOCK) != 0) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        reap(pid);
        return std::nullopt;
    }
    return ToolProcess(pid, output->readEnd.release(), exitNotice.release());
}

ToolProcess::ToolProcess(pid_t pid, int pipe, int exitNotice)
    : pid_(pid), pipe_(pipe), exitNotice_(exitNotice) {}

ToolProcess::ToolProcess(ToolProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pipe_(std::exchange(other.pipe_, -1)),
      exitNotice_(std::exchange(other.exitNotice_, -1)),
      exitSeen_(other.exitSeen_) {}

ToolProcess::~ToolProcess() {
    end();
}

long ToolProcess::read(char* buffer, std::size_t size) {
    if (pipe_ < 0) {
        return 0;
    }
    for (;;) {
        const ssize_t count = ::read(pipe_, buffer, size);
        if (count >= 0) {
            return count;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN) {
            return -1;
        }
        // Nothing waiting: once the tool has ended, what it wrote is all read.
        if (exitSeen_) {
            return 0;
        }
        std::array<pollfd, 2> watched{{{pipe_, POLLIN, 0}, {exitNotice_, POLLIN, 0}}};
        if (pollRetrying(watched.data(), watched.size(), -1) < 0) {
            return -1;
        }
        exitSeen_ = watched[1].revents != 0;
    }
}

bool ToolProcess::waitForExit(int timeoutMs) {
    if (exitNotice_ < 0) {
        return true;
    }
    pollfd watched{exitNotice_, POLLIN, 0};
    return pollRetrying(&watched, 1, timeoutMs) > 0;
}

void ToolProcess::terminate() {
    if (pid_ <= 0) {
        return;
    }
    // The tool is our unreaped child, so neither its pid nor its group id can
    // name another process yet.
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
}

void ToolProcess::setPriority(PriorityClass priority) {
    const std::optional<int> nice = niceValue(priority);
    if (pid_ > 0 && nice) {
        setpriority(PRIO_PGRP, static_cast<id_t>(pid_), *nice);
    }
}

void ToolProcess::end() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        reap(pid_);
        pid_ = -1;
    }
    for (int* fd : {&pipe_, &exitNotice_}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

}  // namespace velmora::platform

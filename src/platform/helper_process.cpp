#include "platform/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/child_start.h"
#include "platform/descriptor_io.h"
#include "platform/pipe.h"

namespace velmora::platform {

namespace {

// The child's standard streams by the options: the pipe's write end, our own,
// or /dev/null (opened for the child and closed here once it has started).
struct Streams {
    std::array<int, 3> descriptors{ChildSetup::kKeepOurs, ChildSetup::kKeepOurs,
                                   ChildSetup::kKeepOurs};
    UniqueFd nullInput;
    UniqueFd nullOutput;
};

std::optional<Streams> helperStreams(const HelperOptions& options, int pipeWriteEnd) {
    Streams streams;
    if (!options.inheritInput) {
        streams.nullInput.reset(open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!streams.nullInput) {
            return std::nullopt;
        }
        streams.descriptors[0] = streams.nullInput.get();
    }
    switch (options.capture) {
        case Capture::None:
            streams.nullOutput.reset(open("/dev/null", O_WRONLY | O_CLOEXEC));
            if (!streams.nullOutput) {
                return std::nullopt;
            }
            streams.descriptors[1] = streams.nullOutput.get();
            streams.descriptors[2] = streams.nullOutput.get();
            break;
        case Capture::ErrorOnly:
            streams.descriptors[2] = pipeWriteEnd;
            break;
        case Capture::OutputAndError:
            streams.descriptors[1] = pipeWriteEnd;
            streams.descriptors[2] = pipeWriteEnd;
            break;
    }
    return streams;
}

int statusOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return 128 + WTERMSIG(waitStatus);
    }
    return WEXITSTATUS(waitStatus);
}

}  // namespace

std::optional<HelperProcess> HelperProcess::start(const std::vector<std::string>& argv,
                                                  const HelperOptions& options) {
    std::optional<Pipe> output;
    if (options.capture != Capture::None) {
        output = makePipe();
        if (!output) {
            return std::nullopt;
        }
    }
    const std::optional<Streams> streams =
        helperStreams(options, output ? output->writeEnd.get() : -1);
    if (!streams) {
        return std::nullopt;
    }
    ChildSetup setup;
    setup.argv = argv;
    setup.streams = streams->descriptors;
    setup.group = options.newSession ? ChildGroup::OwnSession : ChildGroup::Ours;
    const ChildStart child = startChild(setup);
    if (child.pid < 0) {
        return std::nullopt;
    }
    return HelperProcess(child.pid, output ? output->readEnd.release() : -1);
}

HelperProcess::HelperProcess(HelperProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), pipe_(std::exchange(other.pipe_, -1)) {}

HelperProcess::~HelperProcess() {
    if (pipe_ >= 0) {
        close(pipe_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
}

long HelperProcess::read(char* buffer, std::size_t size) {
    if (pipe_ < 0) {
        return 0;
    }
    return readRetrying(pipe_, buffer, size);
}

int HelperProcess::wait() {
    // Without a child of our own, waitpid(-1) would reap somebody else's.
    if (pid_ <= 0) {
        return -1;
    }
    const std::optional<int> waitStatus = reapChild(std::exchange(pid_, -1));
    return waitStatus ? statusOf(*waitStatus) : -1;
}

std::optional<HelperResult> runHelper(const std::vector<std::string>& argv) {
    std::optional<HelperProcess> helper = HelperProcess::start(argv, HelperOptions{});
    if (!helper) {
        return std::nullopt;
    }
    HelperResult result;
    std::array<char, 4096> block;
    for (long count; (count = helper->read(block.data(), block.size())) > 0;) {
        result.output.append(block.data(), static_cast<std::size_t>(count));
    }
    result.status = helper->wait();
    return result;
}

std::optional<std::string> findOnPath(std::string_view name) {
    auto isExecutable = [](const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               access(path.c_str(), X_OK) == 0;
    };
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return isExecutable(path) ? std::optional(path) : std::nullopt;
    }
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/";
        candidate.append(name);
        if (isExecutable(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

}  // namespace velmora::platform

#include "platform/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/child_start.h"
#include "platform/descriptor_io.h"
#include "platform/pipe.h"

namespace velmora::platform {

namespace {

// The child's standard streams: input from /dev/null, output and error into
// the pipe's write end when captured, else into /dev/null too. The /dev/null
// descriptor is opened for the child and closed here once it has started.
struct Streams {
    std::array<int, 3> descriptors{};
    UniqueFd null;
};

std::optional<Streams> helperStreams(int pipeWriteEnd) {
    Streams streams;
    streams.null.reset(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!streams.null) {
        return std::nullopt;
    }
    const int output = pipeWriteEnd >= 0 ? pipeWriteEnd : streams.null.get();
    streams.descriptors = {streams.null.get(), output, output};
    return streams;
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
    const std::optional<Streams> streams = helperStreams(output ? output->writeEnd.get() : -1);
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
    return HelperProcess(child.pid, output ? std::move(output->readEnd) : UniqueFd());
}

HelperProcess::HelperProcess(pid_t pid, UniqueFd pipe) : pid_(pid), pipe_(std::move(pipe)) {}

HelperProcess::HelperProcess(HelperProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), pipe_(std::move(other.pipe_)) {}

HelperProcess::~HelperProcess() {
    pipe_.reset();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
}

long HelperProcess::read(char* buffer, std::size_t size) {
    if (!pipe_) {
        return 0;
    }
    return readRetrying(pipe_.get(), buffer, size);
}

int HelperProcess::wait() {
    // Without a child of our own, waitpid(-1) would reap somebody else's.
    if (pid_ <= 0) {
        return -1;
    }
    const std::optional<int> waitStatus = reapChild(std::exchange(pid_, -1));
    return waitStatus ? exitStatus(*waitStatus) : -1;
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

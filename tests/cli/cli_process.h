#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_start.h"
#include "platform/unique_fd.h"
#include "support/temp_folder.h"

namespace velmora::cli {

// velmora-cli of the build, run as a separate process with its home and
// configuration in a folder of the test, its standard output and error
// written to files there.
class CliProcess {
  public:
    static inline const std::string kProgram = std::string(VELMORA_BIN_DIR) + "velmora-cli";

    // searchPath: the PATH it runs with; empty keeps ours.
    CliProcess(const test::TempFolder& home, const std::vector<std::string>& arguments,
               const std::string& searchPath = {})
        : out_(home / "stdout.txt"), errors_(home / "stderr.txt") {
        // env sets the variables and runs the program in its own place, so
        // the pid is velmora-cli's.
        std::vector<std::string> argv{"/usr/bin/env", "HOME=" + home.path(),
                                      "XDG_CONFIG_HOME=" + home / ".config",
                                      "TMPDIR=" + home.path()};
        if (!searchPath.empty()) {
            argv.push_back("PATH=" + searchPath);
        }
        argv.push_back(kProgram);
        argv.insert(argv.end(), arguments.begin(), arguments.end());

        const platform::UniqueFd input(open("/dev/null", O_RDONLY | O_CLOEXEC));
        const platform::UniqueFd output(
            open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        const platform::UniqueFd errors(
            open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        platform::ChildSetup setup;
        setup.argv = std::move(argv);
        setup.streams = {input.get(), output.get(), errors.get()};
        pid_ = platform::startChild(setup).pid;
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;
    ~CliProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    pid_t pid() const { return pid_; }

    // The exit status; 128 + the signal when a signal ended it; -1 without a process.
    int wait() {
        if (pid_ <= 0) {
            return -1;
        }
        const std::optional<int> status = platform::reapChild(pid_);
        pid_ = -1;
        if (!status) {
            return -1;
        }
        return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
    }

    std::string out() const { return test::readFile(out_); }
    std::string errors() const { return test::readFile(errors_); }

    // Waits until standard output holds the text; false after the time limit.
    bool waitForOutput(std::string_view text, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (out().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

  private:
    pid_t pid_ = -1;
    std::string out_;
    std::string errors_;
};

struct CliResult {
    int status;
    std::string out;
    std::string errors;
};

// Runs velmora-cli to its end.
inline CliResult runCli(const test::TempFolder& home, const std::vector<std::string>& arguments) {
    CliProcess process(home, arguments);
    const int status = process.wait();
    return {status, process.out(), process.errors()};
}

}  // namespace velmora::cli

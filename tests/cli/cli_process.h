#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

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
        std::vector<std::string> environment{
            "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home / ".config", "TMPDIR=" + home.path()};
        if (!searchPath.empty()) {
            environment.push_back("PATH=" + searchPath);
        }
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable = *entry;
            const std::string_view name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "TMPDIR" &&
                (name != "PATH" || searchPath.empty())) {
                environment.emplace_back(variable);
            }
        }
        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), arguments.begin(), arguments.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args = pointers(argv);
        std::vector<char*> env = pointers(environment);
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, args.data(), env.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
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
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    }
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

#include "platform/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "support/process_checks.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velmora::platform {
namespace {

using test::TempFolder;

std::vector<std::string> shellCommand(const std::string& script,
                                      const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> argv{"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
        parts.push_back(text.substr(start, nul - start));
    }
    return parts;
}

TEST(HelperProcess, ArgumentsArriveUnchanged) {
    const std::vector<std::string> arguments{
        "two words",   "say \"hi\"", "it's",       "$HOME",     "-rf",
        "--",          "",           "  padded  ", "tab\there", "line\nbreak",
        "back\\slash", "*",          "~",          "ünïcode",   ";|&`date`"};
    const auto result = runHelper(shellCommand(R"(printf "%s\0" "$@")", arguments));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(splitAtNul(result->output), arguments);
}

TEST(HelperProcess, OutputAndErrorShareThePipe) {
    const auto result = runHelper(shellCommand("echo out; echo err >&2; echo more"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->output, "out\nerr\nmore\n");
}

TEST(HelperProcess, StandardInputIsEmpty) {
    const auto result = runHelper({"/bin/cat"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->output, "");
}

TEST(HelperProcess, StatusTellsExitCodeAndSignal) {
    const struct {
        const char* script;
        int status;
    } cases[] = {{"exit 0", 0},
                 {"exit 3", 3},
                 {"kill -KILL $$", 128 + SIGKILL},
                 {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases) {
        const auto result = runHelper(shellCommand(c.script));
        ASSERT_TRUE(result) << c.script;
        EXPECT_EQ(result->status, c.status) << c.script;
    }
}

TEST(HelperProcess, ChildStartsWithOnlyTheStandardDescriptors) {
    // A descriptor opened without close-on-exec must still stay ours.
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 3);
    // ls, a child of the shell, lists the shell's descriptors.
    const auto result = runHelper(shellCommand("ls /proc/$$/fd"));
    close(stray);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->output, "0\n1\n2\n");
}

TEST(HelperProcess, LeavesNoDescriptorBehind) {
    const std::set<std::string> before = test::openDescriptors();
    runHelper(shellCommand("echo hello"));
    runHelper({"/nonexistent/program"});
    { auto unwaited = HelperProcess::start(shellCommand("sleep 30"), HelperOptions{}); }
    {
        auto quiet = HelperProcess::start(shellCommand("exit 0"), HelperOptions{Capture::None});
        ASSERT_TRUE(quiet);
        quiet->wait();
    }
    EXPECT_EQ(test::openDescriptors(), before);
}

TEST(HelperProcess, MissingProgramDoesNotStart) {
    EXPECT_FALSE(HelperProcess::start({"/nonexistent/program"}, HelperOptions{}));
    EXPECT_FALSE(HelperProcess::start({}, HelperOptions{}));
}

TEST(HelperProcess, DestructionEndsAndReapsAChildNotWaitedFor) {
    pid_t pid = -1;
    {
        auto helper = HelperProcess::start(shellCommand("sleep 30"), HelperOptions{});
        ASSERT_TRUE(helper);
        pid = helper->pid();
    }
    // Reaped: not even a zombie remains under this id.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(HelperProcess, WaitingTwiceDoesNotReapAnotherChild) {
    auto first = HelperProcess::start(shellCommand("exit 4"), HelperOptions{Capture::None});
    auto second = HelperProcess::start(shellCommand("exit 5"), HelperOptions{Capture::None});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->wait(), 4);
    EXPECT_EQ(first->wait(), -1);
    EXPECT_EQ(second->wait(), 5);
}

TEST(HelperProcess, ReadsInBlocksUntilTheEnd) {
    auto helper = HelperProcess::start(shellCommand("head -c 100000 /dev/zero"), HelperOptions{});
    ASSERT_TRUE(helper);
    char block[4096];
    std::size_t total = 0;
    for (long count; (count = helper->read(block, sizeof block)) > 0;) {
        EXPECT_LE(static_cast<std::size_t>(count), sizeof block);
        total += static_cast<std::size_t>(count);
    }
    EXPECT_EQ(total, 100000u);
    EXPECT_EQ(helper->wait(), 0);
}

class FindOnPath : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "first");
        std::filesystem::create_directories(folder / "second");
        std::filesystem::create_directories(folder / "first/tool-as-folder");
        test::writeFile(folder / "first/tool", "not executable");
        test::writeScript(folder / "second/tool", "exit 0");
        test::writeScript(folder / "second/tool-as-folder", "exit 0");
        environment.set("PATH", folder / "first" + ":" + folder / "second");
    }
    TempFolder folder;
    test::ScopedEnvironment environment;
};

TEST_F(FindOnPath, FindsTheFirstExecutableFile) {
    const struct {
        std::string name;
        std::optional<std::string> found;
    } cases[] = {
        {"tool", folder / "second/tool"},
        {"tool-as-folder", folder / "second/tool-as-folder"},
        {"missing", std::nullopt},
        {"", std::nullopt},
        {folder / "second/tool", folder / "second/tool"},
        {folder / "first/tool", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findOnPath(c.name), c.found) << c.name;
    }
}

}  // namespace
}  // namespace velmora::platform

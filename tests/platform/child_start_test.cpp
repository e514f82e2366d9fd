#include "platform/child_start.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "support/process_checks.h"
#include "support/temp_folder.h"

namespace velmora::platform {
namespace {

void killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(StartChild, JoinsTheGroupAsked) {
    const struct {
        ChildGroup group;
        bool ownGroup;
        bool ownSession;
    } cases[] = {{ChildGroup::Ours, false, false},
                 {ChildGroup::OwnGroup, true, false},
                 {ChildGroup::OwnSession, true, true}};
    for (const auto& c : cases) {
        ChildSetup setup;
        setup.argv = {"/bin/sleep", "30"};
        setup.group = c.group;
        const ChildStart child = startChild(setup);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(getpgid(child.pid) == child.pid, c.ownGroup);
        EXPECT_EQ(getpgid(child.pid) == getpgrp(), !c.ownGroup);
        EXPECT_EQ(getsid(child.pid) == child.pid, c.ownSession);
        killAndReap(child.pid);
    }
}

TEST(StartChild, ReportsWhyTheProgramDidNotStartAndLeavesNoChild) {
    test::TempFolder folder;
    const std::string file = test::writeFile(folder / "plain", "not a program");
    const struct {
        std::vector<std::string> argv;
        std::string workingFolder;
        int error;
    } cases[] = {
        {{folder / "missing"}, "", ENOENT},
        {{file}, "", EACCES},
        {{"/bin/true"}, file + "/below", ENOTDIR},
        {{}, "", EINVAL},
    };
    for (const auto& c : cases) {
        ChildSetup setup;
        setup.argv = c.argv;
        setup.workingFolder = c.workingFolder;
        const ChildStart child = startChild(setup);
        EXPECT_EQ(child.pid, -1);
        EXPECT_EQ(child.error, c.error) << (c.argv.empty() ? "" : c.argv[0]);
    }
    test::expectNoChildLeft();
}

}  // namespace
}  // namespace velmora::platform

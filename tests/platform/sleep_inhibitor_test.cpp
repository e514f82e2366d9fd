#include "platform/sleep_inhibitor.h"

#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/pipe.h"
#include "support/fake_login_manager.h"
#include "support/polling.h"
#include "support/private_bus.h"
#include "support/process_checks.h"
#include "support/scoped_environment.h"

namespace velmora::platform {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHolderVariable = "VELMORA_TEST_HOLD_SLEEP_LOCK";

// The system bus is one of the test's own; the descriptors this process holds
// are the same before and after each test.
class SleepInhibitorTest : public ::testing::Test {
  protected:
    SleepInhibitorTest() { environment_.set("DBUS_SYSTEM_BUS_ADDRESS", bus_.address()); }

    void SetUp() override { descriptorsBefore_ = test::openDescriptors(); }
    void TearDown() override { EXPECT_EQ(test::openDescriptors(), descriptorsBefore_); }

    static bool arrived(test::FakeLoginManager& manager, std::size_t count) {
        return test::eventually([&] { return manager.requests().size() >= count; }, 20s);
    }

    test::PrivateBus bus_;
    test::ScopedEnvironment environment_;
    std::set<std::string> descriptorsBefore_;
};

TEST_F(SleepInhibitorTest, BlocksSleepUntilTheLockGoes) {
    test::FakeLoginManager manager(bus_.address());
    std::unique_ptr<SleepLock> lock =
        systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
    ASSERT_TRUE(arrived(manager, 1));
    EXPECT_EQ(manager.requests().front(),
              (std::vector<std::string>{"sleep", "Velmora", "Converting media files", "block"}));
    EXPECT_FALSE(manager.released(0));

    lock.reset();
    EXPECT_TRUE(test::eventually([&] { return manager.released(0); }, 20s));
}

TEST_F(SleepInhibitorTest, EachRunTakesALockOfItsOwn) {
    test::FakeLoginManager manager(bus_.address());
    auto first = systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
    auto second = systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
    ASSERT_TRUE(arrived(manager, 2));
    first.reset();
    EXPECT_TRUE(test::eventually([&] { return manager.released(0) != manager.released(1); }, 20s));
    second.reset();
    EXPECT_TRUE(test::eventually([&] { return manager.released(0) && manager.released(1); }, 20s));
}

// The lock is a descriptor: a holder that is killed lets go of it.
TEST_F(SleepInhibitorTest, AHolderThatDiesLetsGo) {
    test::FakeLoginManager manager(bus_.address());
    test::ScopedEnvironment holding;
    holding.set(kHolderVariable, "1");
    std::optional<HelperProcess> holder =
        HelperProcess::start({"/proc/self/exe", "--gtest_filter=SleepLockHolder.HoldsUntilKilled"},
                             HelperOptions{Capture::None});
    ASSERT_TRUE(holder);
    ASSERT_TRUE(arrived(manager, 1));
    EXPECT_FALSE(manager.released(0));

    kill(holder->pid(), SIGKILL);
    holder->wait();
    EXPECT_TRUE(test::eventually([&] { return manager.released(0); }, 20s));
}

// Run by AHolderThatDiesLetsGo in a process of its own.
TEST(SleepLockHolder, HoldsUntilKilled) {
    if (std::getenv(kHolderVariable) == nullptr) {
        GTEST_SKIP() << "only as the holder of AHolderThatDiesLetsGo";
    }
    const auto lock = systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
    pause();
}

TEST_F(SleepInhibitorTest, AManagerThatNeverAnswersIsLeftWhenTheLockGoes) {
    test::FakeLoginManager manager(bus_.address(), false);
    auto lock = systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
    ASSERT_TRUE(arrived(manager, 1));
    lock.reset();
}

TEST_F(SleepInhibitorTest, NothingHappensWhereNoLoginManagerAnswers) {
    // A bus without the login manager answers with an error; a missing bus
    // does not answer at all.
    for (const std::string& address : {bus_.address(), std::string("unix:path=/nonexistent/bus")}) {
        environment_.set("DBUS_SYSTEM_BUS_ADDRESS", address);
        auto lock = systemSleepInhibitor().inhibitSleep("Velmora", "Converting media files");
        std::this_thread::sleep_for(50ms);  // lets the request run its course, or part of it
        lock.reset();
    }
}

}  // namespace
}  // namespace velmora::platform

#include "platform/desktop_notifications.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/polling.h"
#include "support/private_bus.h"
#include "support/process_checks.h"
#include "support/scoped_environment.h"

namespace velmora::platform {
namespace {

namespace dbus = platform::dbus;
using namespace std::chrono_literals;

constexpr std::uint32_t kId = 7;

// What a notification server says after it answered Notify.
struct Said {
    std::string member;  // ActionInvoked or NotificationClosed
    std::uint32_t id;
    std::string action;  // ActionInvoked's
};

// The notification server, played on a private session bus: it answers
// Notify with kId and then says what the test scripted.
class FakeNotificationServer {
  public:
    struct Call {
        std::string appName;
        std::uint32_t replacesId = 0;
        std::string icon;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
        std::int32_t timeout = 0;
        std::string caller;
    };

    FakeNotificationServer(const std::string& address, std::vector<Said> script)
        : script_(std::move(script)),
          service_(address, "org.freedesktop.Notifications",
                   [this](const dbus::Message& call, const std::string&) { return answer(call); }) {
    }

    std::vector<Call> calls() {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    std::vector<dbus::Message> answer(const dbus::Message& call) {
        if (call.member != "Notify" || call.signature != "susssasa{sv}i") {
            return {};
        }
        dbus::BodyReader reader(call);
        Call seen;
        seen.appName = reader.string();
        seen.replacesId = reader.uint32();
        seen.icon = reader.string();
        seen.summary = reader.string();
        seen.body = reader.string();
        seen.actions = reader.stringArray();
        reader.skip("a{sv}");
        seen.timeout = reader.int32();
        seen.caller = call.sender;
        {
            const std::lock_guard lock(mutex_);
            calls_.push_back(seen);
        }
        std::vector<dbus::Message> replies;
        dbus::Message reply = dbus::methodReturn(call);
        reply.signature = "u";
        dbus::BodyWriter(reply.body).uint32(kId);
        replies.push_back(std::move(reply));
        for (const Said& said : script_) {
            dbus::Message signal;
            signal.type = dbus::MessageType::Signal;
            signal.path = "/org/freedesktop/Notifications";
            signal.interface = "org.freedesktop.Notifications";
            signal.member = said.member;
            dbus::BodyWriter values(signal.body);
            values.uint32(said.id);
            if (said.member == "ActionInvoked") {
                signal.signature = "us";
                values.string(said.action);
            } else {
                signal.signature = "uu";
                values.uint32(2);  // dismissed by the user
            }
            replies.push_back(std::move(signal));
        }
        return replies;
    }

    std::vector<Said> script_;
    std::mutex mutex_;
    std::vector<Call> calls_;
    test::FakeService service_;
};

// Whether a connection with the unique name is still on the bus.
bool onTheBus(const std::string& address, const std::string& name) {
    std::optional<dbus::Connection> bus = dbus::Connection::openAddress(address, -1, 20s);
    if (!bus) {
        return false;
    }
    dbus::Message question =
        dbus::methodCall(dbus::kBusName, dbus::kBusPath, dbus::kBusInterface, "NameHasOwner");
    question.signature = "s";
    dbus::BodyWriter(question.body).string(name);
    const std::optional<dbus::Message> answer = bus->call(std::move(question), 20s);
    return answer && answer->signature == "b" && dbus::BodyReader(*answer).uint32() != 0;
}

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    DesktopNotificationsTest() { environment_.set("DBUS_SESSION_BUS_ADDRESS", bus_.address()); }

    void SetUp() override { descriptorsBefore_ = test::openDescriptors(); }
    void TearDown() override { EXPECT_EQ(test::openDescriptors(), descriptorsBefore_); }

    std::unique_ptr<ShownNotification> show() {
        return systemDesktopNotifier().show(
            {"Velmora", "8 of 8 files converted to MP4", "1 failed", "app.velmora.Velmora"},
            [this] { ++activations_; });
    }

    static bool arrived(FakeNotificationServer& server) {
        return test::eventually([&] { return !server.calls().empty(); }, 20s);
    }

    test::PrivateBus bus_;
    test::ScopedEnvironment environment_;
    std::set<std::string> descriptorsBefore_;
    std::atomic<int> activations_{0};
};

TEST_F(DesktopNotificationsTest, SendsTheResultWithADefaultActionThatCallsBack) {
    FakeNotificationServer server(bus_.address(), {{"ActionInvoked", kId, "default"}});
    std::unique_ptr<ShownNotification> shown = show();
    ASSERT_TRUE(arrived(server));
    const FakeNotificationServer::Call call = server.calls().front();
    EXPECT_EQ(call.appName, "Velmora");
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.icon, "app.velmora.Velmora");
    EXPECT_EQ(call.summary, "8 of 8 files converted to MP4");
    EXPECT_EQ(call.body, "1 failed");
    ASSERT_EQ(call.actions.size(), 2u);
    EXPECT_EQ(call.actions[0], "default");
    EXPECT_EQ(call.timeout, -1);
    EXPECT_TRUE(test::eventually([&] { return activations_ == 1; }, 20s));
    shown.reset();
}

// What the server says of other notifications, other actions, or after it
// closed this one, changes nothing; closing ends the listening.
TEST_F(DesktopNotificationsTest, OnlyTheDefaultActionOfItsOwnNotificationCallsBack) {
    FakeNotificationServer server(bus_.address(), {{"ActionInvoked", kId + 1, "default"},
                                                   {"ActionInvoked", kId, "other"},
                                                   {"NotificationClosed", kId, ""},
                                                   {"ActionInvoked", kId, "default"}});
    std::unique_ptr<ShownNotification> shown = show();
    ASSERT_TRUE(arrived(server));
    const std::string listener = server.calls().front().caller;
    EXPECT_TRUE(test::eventually([&] { return !onTheBus(bus_.address(), listener); }, 20s));
    EXPECT_EQ(activations_, 0);
    shown.reset();
}

TEST_F(DesktopNotificationsTest, NothingShowsWhereNoServerAnswers) {
    for (const std::string& address : {bus_.address(), std::string("unix:path=/nonexistent/bus")}) {
        environment_.set("DBUS_SESSION_BUS_ADDRESS", address);
        std::unique_ptr<ShownNotification> shown = show();
        std::this_thread::sleep_for(50ms);  // lets the request run its course, or part of it
        shown.reset();
    }
    EXPECT_EQ(activations_, 0);
}

}  // namespace
}  // namespace velmora::platform

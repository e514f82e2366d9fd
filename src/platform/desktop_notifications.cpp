#include "platform/desktop_notifications.h"

#include "platform/dbus_connection.h"
#include "platform/stoppable_work.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kService = "org.freedesktop.Notifications";
constexpr std::string_view kPath = "/org/freedesktop/Notifications";
// The action that clicking the notification takes.
constexpr std::string_view kDefaultAction = "default";
// How long the notification server may take to answer.
constexpr std::chrono::seconds kPatience{25};

dbus::Message notifyCall(const Notification& notification) {
    dbus::Message call = dbus::methodCall(kService, kPath, kService, "Notify");
    call.signature = "susssasa{sv}i";
    dbus::BodyWriter arguments(call.body);
    arguments.string(notification.appName);
    arguments.uint32(0);  // replaces no earlier notification
    arguments.string(notification.icon);
    arguments.string(notification.summary);
    arguments.string(notification.body);
    const auto actions = arguments.beginArray(4);
    arguments.string(kDefaultAction);
    arguments.string("Show");
    arguments.endArray(actions);
    arguments.endArray(arguments.beginArray(8));  // no hints
    arguments.int32(-1);                          // the server's usual time on screen
    return call;
}

// Sends the notification on a thread of its own, then listens for what the
// server says of it until the server closes it or the object goes.
class BusNotification : public ShownNotification {
  public:
    BusNotification(const Notification& notification, std::function<void()> activated)
        : work_([notification, activated = std::move(activated)](int stop) {
              showAndListen(notification, activated, stop);
          }) {}

  private:
    static void showAndListen(const Notification& notification,
                              const std::function<void()>& activated, int stop) {
        std::optional<dbus::Connection> bus =
            dbus::Connection::open(dbus::Bus::Session, stop, kPatience);
        // Listening starts before the notification is sent, so that no answer is missed.
        if (!bus || !bus->addMatch("type='signal',sender='" + std::string(kService) +
                                       "',interface='" + std::string(kService) + "'",
                                   kPatience)) {
            return;
        }
        const std::optional<dbus::Message> answer = bus->call(notifyCall(notification), kPatience);
        if (!answer || answer->type != dbus::MessageType::MethodReturn ||
            answer->signature != "u") {
            return;
        }
        const std::uint32_t id = dbus::BodyReader(*answer).uint32();
        while (std::optional<dbus::Message> message = bus->receive(std::nullopt)) {
            if (message->type != dbus::MessageType::Signal || message->sender != answer->sender ||
                message->interface != kService) {
                continue;
            }
            dbus::BodyReader reader(*message);
            if (reader.uint32() != id || !reader.ok()) {
                continue;
            }
            if (message->member == "NotificationClosed") {
                return;
            }
            if (message->member == "ActionInvoked" && message->signature == "us" &&
                reader.string() == kDefaultAction) {
                activated();
            }
        }
    }

    StoppableWork work_;
};

class NotificationServer : public DesktopNotifier {
  public:
    std::unique_ptr<ShownNotification> show(const Notification& notification,
                                            std::function<void()> activated) override {
        return std::make_unique<BusNotification>(notification, std::move(activated));
    }
};

}  // namespace

DesktopNotifier& systemDesktopNotifier() {
    static NotificationServer server;
    return server;
}

}  // namespace velmora::platform

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velmora::platform {

// What a desktop notification says.
struct Notification {
    std::string appName;  // the program that sends it
    std::string summary;  // one line
    std::string body;     // more detail; may be empty
    std::string icon;     // the name of the sender's icon in the icon theme; may be empty

    bool operator==(const Notification&) const = default;
};

// A notification that was sent, as long as its sender listens to it.
class ShownNotification {
  public:
    virtual ~ShownNotification() = default;
};

// Showing notifications on the desktop, behind an interface that tests replace.
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;

    // Sends the notification, with a default action (clicking it). While the
    // returned object lives, activated is called, on a thread of the
    // notifier's, each time the user takes that action; destroying the object
    // waits for a call in progress. Returns at once; where no notification
    // server answers, nothing shows.
    virtual std::unique_ptr<ShownNotification> show(const Notification& notification,
                                                    std::function<void()> activated) = 0;
};

// The desktop's notification server (org.freedesktop.Notifications on the
// session bus).
DesktopNotifier& systemDesktopNotifier();

}  // namespace velmora::platform

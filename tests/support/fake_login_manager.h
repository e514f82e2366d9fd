#pragma once

#include <poll.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbus_message.h"
#include "platform/pipe.h"
#include "platform/unique_fd.h"
#include "support/private_bus.h"

namespace velmora::test {

// The login manager, played on a private system bus: it answers Inhibit with
// one end of a pipe and keeps the other, as logind does; a lock is released
// once no process holds the end it was given.
class FakeLoginManager {
  public:
    explicit FakeLoginManager(const std::string& address, bool answers = true)
        : service_(address, "org.freedesktop.login1",
                   [this, answers](const platform::dbus::Message& call, const std::string&) {
                       return answer(call, answers);
                   }) {}

    std::vector<std::vector<std::string>> requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    // Whether the lock given for the request has been let go everywhere.
    bool released(std::size_t request) {
        const std::lock_guard lock(mutex_);
        pollfd end{ownEnds_.at(request).get(), POLLIN, 0};
        return poll(&end, 1, 0) == 1 && (end.revents & POLLHUP) != 0;
    }

  private:
    std::vector<platform::dbus::Message> answer(const platform::dbus::Message& call, bool answers) {
        if (call.path != "/org/freedesktop/login1" ||
            call.interface != "org.freedesktop.login1.Manager" || call.member != "Inhibit" ||
            call.signature != "ssss") {
            return {};
        }
        platform::dbus::BodyReader reader(call);
        std::vector<std::string> arguments;
        for (int index = 0; index < 4; ++index) {
            arguments.push_back(reader.string());
        }
        std::optional<platform::Pipe> lock = platform::makePipe();
        {
            const std::lock_guard guard(mutex_);
            requests_.push_back(arguments);
            ownEnds_.push_back(std::move(lock->readEnd));
        }
        if (!answers) {
            return {};
        }
        platform::dbus::Message reply = platform::dbus::methodReturn(call);
        reply.signature = "h";
        platform::dbus::BodyWriter(reply.body).uint32(0);
        reply.descriptors.push_back(std::move(lock->writeEnd));
        std::vector<platform::dbus::Message> replies;
        replies.push_back(std::move(reply));
        return replies;
    }

    std::mutex mutex_;
    std::vector<std::vector<std::string>> requests_;
    std::vector<platform::UniqueFd> ownEnds_;
    FakeService service_;
};

}  // namespace velmora::test

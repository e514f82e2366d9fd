#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace velmora::app {

// Names one run of work (a conversion run, say). Every event carries the run
// it belongs to, so that the receiver can recognise and drop what a cancelled
// or finished run still posts. 0 names no run.
using RunId = std::uint64_t;

// A run id never handed out before in this process.
RunId newRunId();

// Events that worker threads hand to the user-interface thread. Any thread
// posts; the user-interface thread drains and acts on them. Events come out
// in the order they were posted, so the events one thread posts for a job
// keep their order.
//
// The front end installs a wake-up hook, called by post() whenever the queue
// turns from empty to non-empty; it must only arrange for drain() to run
// soon on the user-interface thread (Qt: a queued call) and must not block.
// Without an event loop, waitForEvents() blocks until something arrives.
template <typename Event>
class EventQueue {
  public:
    struct Posted {
        RunId run;
        Event event;
    };

    void setWakeHook(std::function<void()> hook) {
        std::lock_guard lock(mutex_);
        wakeHook_ = std::move(hook);
    }

    void post(RunId run, Event event) {
        std::function<void()> hook;
        {
            std::lock_guard lock(mutex_);
            const bool wasEmpty = events_.empty();
            events_.push_back(Posted{run, std::move(event)});
            if (wasEmpty) {
                hook = wakeHook_;
            }
        }
        arrived_.notify_all();
        if (hook) {
            hook();
        }
    }

    // Hands every waiting event, oldest first, to handle; events posted
    // meanwhile wait for the next drain. Returns how many were handled.
    std::size_t drain(const std::function<void(Posted&)>& handle) {
        std::deque<Posted> taken;
        {
            std::lock_guard lock(mutex_);
            taken.swap(events_);
        }
        for (Posted& posted : taken) {
            handle(posted);
        }
        return taken.size();
    }

    // Waits until an event is waiting or the time is up; true when one is.
    bool waitForEvents(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [this] { return !events_.empty(); });
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Posted> events_;
    std::function<void()> wakeHook_;
};

}  // namespace velmora::app

#include "app/event_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;

struct Numbered {
    int poster = 0;
    int sequence = 0;
};

TEST(EventQueue, EventsOfEachPosterArriveInTheirOrder) {
    constexpr int kPosters = 4;
    constexpr int kEach = 2000;
    EventQueue<Numbered> queue;
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster) {
        posters.emplace_back([&queue, poster] {
            for (int sequence = 0; sequence < kEach; ++sequence) {
                queue.post(static_cast<RunId>(poster + 1), Numbered{poster, sequence});
            }
        });
    }
    std::vector<int> next(kPosters, 0);
    int received = 0;
    auto check = [&](EventQueue<Numbered>::Posted& posted) {
        EXPECT_EQ(posted.run, static_cast<RunId>(posted.event.poster + 1));
        EXPECT_EQ(posted.event.sequence, next[posted.event.poster]++);
        ++received;
    };
    while (received < kPosters * kEach) {
        queue.waitForEvents(10ms);
        queue.drain(check);
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(queue.drain(check), 0u);
}

TEST(EventQueue, WakesTheFrontEndOncePerBatch) {
    EventQueue<int> queue;
    int wakeUps = 0;
    queue.setWakeHook([&] { ++wakeUps; });
    queue.post(1, 10);
    queue.post(1, 11);
    EXPECT_EQ(wakeUps, 1);
    EXPECT_EQ(queue.drain([](auto&) {}), 2u);
    queue.post(1, 12);
    EXPECT_EQ(wakeUps, 2);
}

TEST(EventQueue, EventsPostedWhileDrainingWaitForTheNextDrain) {
    EventQueue<int> queue;
    queue.post(7, 1);
    std::vector<int> seen;
    queue.drain([&](EventQueue<int>::Posted& posted) {
        seen.push_back(posted.event);
        queue.post(posted.run, posted.event + 1);
    });
    EXPECT_EQ(seen, std::vector<int>{1});
    queue.drain([&](EventQueue<int>::Posted& posted) { seen.push_back(posted.event); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(EventQueue, WaitingEndsWithAnEventOrTheTimeLimit) {
    EventQueue<int> queue;
    EXPECT_FALSE(queue.waitForEvents(1ms));
    std::thread poster([&] { queue.post(1, 1); });
    EXPECT_TRUE(queue.waitForEvents(std::chrono::minutes(1)));
    poster.join();
}

TEST(EventQueue, RunIdsAreNeverHandedOutTwice) {
    std::vector<RunId> ids(4000);
    std::thread other([&] {
        for (std::size_t i = 0; i < ids.size() / 2; ++i) {
            ids[i] = newRunId();
        }
    });
    for (std::size_t i = ids.size() / 2; i < ids.size(); ++i) {
        ids[i] = newRunId();
    }
    other.join();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0u);
}

}  // namespace
}  // namespace velmora::app

#pragma once

#include <chrono>
#include <thread>

namespace velmora::test {

// Checks the condition again and again until it holds or the time limit has
// passed: whether it held. For what another process or thread does a moment
// later.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace velmora::test

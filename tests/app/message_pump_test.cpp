#include "app/message_pump.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(MessagePump, RunsTheInstalledEventProcessing) {
    pumpMessages();  // nothing installed: nothing happens
    int pumped = 0;
    setMessagePump([&pumped] { ++pumped; });
    pumpMessages();
    pumpMessages();
    setMessagePump(nullptr);
    pumpMessages();
    EXPECT_EQ(pumped, 2);
}

}  // namespace
}  // namespace velmora::app

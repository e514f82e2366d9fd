#include "app/random.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(Random, IsTheClassicLinearCongruentialSequence) {
    seedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(nextRandom(), value);
    }
}

}  // namespace
}  // namespace velmora::app

#include "platform/bass/bass.h"

#include <gtest/gtest.h>

namespace velmora::platform::bass {
namespace {

// The library's state is the process's: every test leaves it freed.
class AudioLibraryTest : public ::testing::Test {
  protected:
    void TearDown() override {
        library.free();
        library.pluginFree(0);
    }
    AudioLibrary& library = audioLibrary();
};

TEST_F(AudioLibraryTest, IsVersionTwoFour) {
    EXPECT_EQ(library.getVersion() >> 16, 0x0204u);
}

TEST_F(AudioLibraryTest, StartsOnceOnTheDeviceWithoutSound) {
    EXPECT_TRUE(library.setConfig(kConfigUpdatePeriod, 0));
    EXPECT_FALSE(library.init(1, 44100, 0));
    EXPECT_TRUE(library.init(kNoSoundDevice, 44100, 0));
    EXPECT_FALSE(library.init(kNoSoundDevice, 44100, 0));
    EXPECT_TRUE(library.free());
    EXPECT_FALSE(library.free());
    EXPECT_TRUE(library.init(kNoSoundDevice, 44100, 0));
}

TEST_F(AudioLibraryTest, LoadsTheCdPluginByItsPathUntilFreed) {
    EXPECT_EQ(library.pluginLoad("/opt/velmora/libother.so", kUnicode), 0u);
    EXPECT_FALSE(cdPluginLoaded());
    const PluginHandle handle =
        library.pluginLoad("/opt/velmora/" + std::string(kCdPluginName), kUnicode);
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(cdPluginLoaded());
    EXPECT_FALSE(library.pluginFree(handle + 1));
    EXPECT_TRUE(library.pluginFree(0));
    EXPECT_FALSE(cdPluginLoaded());
    EXPECT_FALSE(library.pluginFree(0));
}

}  // namespace
}  // namespace velmora::platform::bass

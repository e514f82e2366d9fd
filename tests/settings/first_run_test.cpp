#include "settings/first_run.h"

#include <gtest/gtest.h>

#include "hive_fixture.h"
#include "support/recording_shell.h"

using namespace velmora;

namespace {

class FirstRunTest : public test::HiveTest {
  protected:
    test::RecordingShell shell_;
};

}  // namespace

TEST_F(FirstRunTest, TheFirstRunOpensTheUserGuideOnce) {
    EXPECT_TRUE(settings::checkFirstRun(registry_, shell_, "/opt/velmora/"));
    EXPECT_EQ(shell_.opened, std::vector<std::string>{"/opt/velmora/velmora.html"});
    EXPECT_EQ(openKey("Options")->readDword("FirstRun"), 0u);

    EXPECT_FALSE(settings::checkFirstRun(registry_, shell_, "/opt/velmora/"));
    EXPECT_EQ(shell_.opened.size(), 1u);
}

TEST_F(FirstRunTest, AnyFlagButZeroMeansAFirstRun) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
        "\"FirstRun\"=dword:00000005\n\"ConversionThreads\"=dword:00000003\n");
    EXPECT_TRUE(settings::checkFirstRun(registry_, shell_, "/opt/velmora/"));
    EXPECT_EQ(openKey("Options")->readDword("FirstRun"), 0u);
    EXPECT_EQ(openKey("Options")->readDword("ConversionThreads"), 3u);
}

TEST_F(FirstRunTest, WithoutAProgramFolderNothingIsOpenedButTheRunCounts) {
    EXPECT_TRUE(settings::checkFirstRun(registry_, shell_, ""));
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_FALSE(settings::checkFirstRun(registry_, shell_, "/opt/velmora/"));
}

TEST_F(FirstRunTest, WhileTheFlagCannotBeStoredEveryRunIsTheFirst) {
    test::writeFile(folder_ / "plain", "");
    platform::Registry unwritable(folder_ / "plain/registry.reg");
    EXPECT_TRUE(settings::checkFirstRun(unwritable, shell_, "/opt/velmora/"));
    EXPECT_TRUE(settings::checkFirstRun(unwritable, shell_, "/opt/velmora/"));
    EXPECT_EQ(shell_.opened.size(), 2u);
}

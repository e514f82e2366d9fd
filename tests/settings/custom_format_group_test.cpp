#include "settings/custom_format_group.h"

#include <gtest/gtest.h>

#include <climits>

#include "hive_fixture.h"

using namespace velmora;
using settings::CustomFormatGroup;
using Groups = std::vector<CustomFormatGroup>;

namespace {

class CustomGroupsTest : public test::HiveTest {};

const std::string kGroupsKey = "[HKEY_CURRENT_USER\\Software\\Velmora 6\\CustomOutFormats]\n";

}  // namespace

TEST(FormatIds, ReadLikeTheStoredTextSays) {
    const struct {
        std::string text;
        std::vector<int> ids;
    } cases[] = {
        {"80,1160,", {80, 1160}},
        {"80,1160", {80, 1160}},
        {"  7,\t-3,+4,", {7, -3, 4}},
        {"x,5,", {0, 5}},
        {",", {0}},
        {"12ab,", {12}},
        {"99999999999,-99999999999", {INT_MAX, INT_MIN}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::parseFormatIds(c.text), c.ids) << c.text;
    }
}

TEST_F(CustomGroupsTest, GroupsComeBackInOrderAfterASave) {
    const Groups groups = {{"Phones", {516, 550}}, {"Audio \"only\"", {1160, 1090, 80}}};
    ASSERT_TRUE(settings::saveCustomGroups(groups, registry_));
    EXPECT_EQ(openKey("CustomOutFormats")->readString("COF1FIDs"), "516,550,");
    EXPECT_EQ(settings::loadCustomGroups(registry_), groups);
}

TEST_F(CustomGroupsTest, GroupsWithoutUsableIdsAreDroppedAndReadingGoesOn) {
    writeHive(kGroupsKey +
              "\"COF1Name\"=\"No ids value\"\n"
              "\"COF2Name\"=\"Empty ids\"\n\"COF2FIDs\"=\"\"\n"
              "\"COF3Name\"=\"Wrong kind\"\n\"COF3FIDs\"=dword:00000050\n"
              "\"COF4Name\"=\"Good\"\n\"COF4FIDs\"=\"80,1160\"\n"
              "\"COF5Name\"=\"\"\n\"COF5FIDs\"=\"90,\"\n"
              "\"COF6Name\"=\"After the end\"\n\"COF6FIDs\"=\"100,\"\n");
    EXPECT_EQ(settings::loadCustomGroups(registry_), (Groups{{"Good", {80, 1160}}}));
}

TEST_F(CustomGroupsTest, WithoutTheFirstNameNoGroupIsRead) {
    writeHive(kGroupsKey + "\"COF1FIDs\"=\"80,\"\n\"COF2Name\"=\"Second\"\n\"COF2FIDs\"=\"90,\"\n");
    EXPECT_EQ(settings::loadCustomGroups(registry_), Groups{});
}

TEST_F(CustomGroupsTest, SavingAfterARemovalNumbersWithoutGaps) {
    Groups groups = {{"A", {10}}, {"B", {20}}, {"C", {30}}};
    ASSERT_TRUE(settings::saveCustomGroups(groups, registry_));
    groups.erase(groups.begin() + 1);
    ASSERT_TRUE(settings::saveCustomGroups(groups, registry_));
    EXPECT_EQ(valueNames("CustomOutFormats"),
              (std::vector<std::string>{"COF1Name", "COF1FIDs", "COF2Name", "COF2FIDs"}));
    EXPECT_EQ(settings::loadCustomGroups(registry_), (Groups{{"A", {10}}, {"C", {30}}}));

    ASSERT_TRUE(settings::saveCustomGroups({}, registry_));
    EXPECT_TRUE(valueNames("CustomOutFormats").empty());
}

TEST_F(CustomGroupsTest, AGroupStandsInTheFormatListAsAPseudoFormat) {
    catalogue::FormatCatalogue catalogue;
    catalogue::buildCatalogue(catalogue);
    CustomFormatGroup group{"Mixed", {1160, 4242, 80}};
    const catalogue::OutputFormat entry = settings::groupFormatEntry(group, 1);
    EXPECT_EQ(entry.id, 21002);
    EXPECT_EQ(entry.category, catalogue::FormatCategory::CustomGroup);
    EXPECT_EQ(entry.group, &group);
    EXPECT_TRUE(entry.videoCodecTable.empty());

    const std::vector<catalogue::OutputFormat*> members =
        settings::groupMemberFormats(group, catalogue);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->id, 1160);
    EXPECT_EQ(members[1]->id, 80);
}

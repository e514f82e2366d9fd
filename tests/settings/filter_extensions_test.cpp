#include "settings/filter_extensions.h"

#include <gtest/gtest.h>

#include "settings/split_list.h"

using velmora::settings::rebuildFilterExtensions;
using velmora::settings::Settings;
using velmora::settings::splitList;
using List = std::vector<std::string>;

TEST(SplitList, KeepsTheNonEmptyPiecesInOrder) {
    const struct {
        std::string text;
        char separator;
        List pieces;
    } cases[] = {
        {"", ',', {}},
        {",,", ',', {}},
        {"avi", ',', {"avi"}},
        {",mkv,,mka,", ',', {"mkv", "mka"}},
        {"mp4;m4v", ',', {"mp4;m4v"}},
        {"mp4;m4v", ';', {"mp4", "m4v"}},
        {" a , b ", ',', {" a ", " b "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitList(c.text, c.separator), c.pieces) << c.text;
    }
}

TEST(FilterExtensions, FollowTheTextOnlyWhileTheFilterIsOn) {
    Settings settings;
    settings.filterExts = "MKV,,Mka";
    settings.filterExtensions = {"stale"};
    rebuildFilterExtensions(settings);
    EXPECT_EQ(settings.filterExtensions, List{});

    settings.enableExtFilter = 1;
    rebuildFilterExtensions(settings);
    EXPECT_EQ(settings.filterExtensions, (List{"mkv", "mka"}));
    EXPECT_EQ(settings.filterExts, "MKV,,Mka");

    settings.filterExts = "";
    rebuildFilterExtensions(settings);
    EXPECT_EQ(settings.filterExtensions, List{});
}

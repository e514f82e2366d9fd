#include "convert/completion_actions.h"

#include <gtest/gtest.h>

namespace velmora::convert {
namespace {

TEST(CompletionActions, DatesOfADvdTitleComeFromTheFirstFileOfItsTitleSet) {
    inspect::SourceItem title;
    title.kind = inspect::SourceKind::DvdTitle;
    title.path = "Title 2";
    title.dvdFolder = "/media/dvd/VIDEO_TS/";
    title.vtsNumber = 3;
    EXPECT_EQ(dateSourcePath(title), "/media/dvd/VIDEO_TS/VTS_03_1.VOB");

    inspect::SourceItem file;
    file.path = "/media/clip.mp4";
    EXPECT_EQ(dateSourcePath(file), "/media/clip.mp4");
}

}  // namespace
}  // namespace velmora::convert

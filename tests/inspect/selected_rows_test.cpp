#include "inspect/selected_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/path_helpers.h"
#include "inspect/source_list.h"
#include "support/temp_folder.h"

namespace velmora::inspect {
namespace {

// Rows "a" to "e"; each case selects some, moves them and expects an order.
struct MoveCase {
    const char* name;
    std::vector<std::size_t> selected;
    bool up;
    const char* order;
    std::optional<std::size_t> shown;
};

class MovingRows : public ::testing::TestWithParam<MoveCase> {};

std::string orderOf(const SourceList& list) {
    std::string order;
    for (std::size_t row = 0; row < list.size(); ++row) {
        order += list.cell(row, Column::File);
        order += list.row(row).selected ? "*" : "";
    }
    return order;
}

TEST_P(MovingRows, SelectedRowsMoveAsABlockOrNotAtAll) {
    const MoveCase& c = GetParam();
    SourceList list;
    for (const char* path : {"a", "b", "c", "d", "e"}) {
        list.appendSourceRow(makeSourceItem(path), 1);
    }
    for (const std::size_t row : c.selected) {
        list.setSelected(row, true);
    }
    const std::optional<std::size_t> shown = c.up ? moveSelectedUp(list) : moveSelectedDown(list);
    EXPECT_EQ(orderOf(list), c.order);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    SourceList, MovingRows,
    ::testing::Values(MoveCase{"NothingSelectedUp", {}, true, "abcde", std::nullopt},
                      MoveCase{"NothingSelectedDown", {}, false, "abcde", std::nullopt},
                      MoveCase{"FirstRowUp", {0, 3}, true, "a*bcd*e", std::nullopt},
                      MoveCase{"LastRowDown", {1, 4}, false, "ab*cde*", std::nullopt},
                      MoveCase{"OneUp", {2}, true, "ac*bde", 1},
                      MoveCase{"OneDown", {2}, false, "abdc*e", 3},
                      MoveCase{"BlockUp", {2, 3}, true, "ac*d*be", 1},
                      MoveCase{"ScatteredUp", {1, 3}, true, "b*ad*ce", 0},
                      MoveCase{"BlockDown", {1, 2}, false, "adb*c*e", 3},
                      MoveCase{"ScatteredDown", {0, 2}, false, "ba*dc*e", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectedRows, RemovingTakesTheSelectedRowsWithTheirTemporaryFiles) {
    test::TempFolder folder;
    SourceList list;
    for (const char* name : {"one.voc", "two.voc", "three.voc"}) {
        auto item = makeSourceItem(folder / name);
        item->needsLoading = true;
        item->tempPath = test::writeFile(folder / std::string(name) + ".wav", "RIFF");
        list.appendSourceRow(std::move(item), 1);
    }
    list.setSelected(0, true);
    list.setSelected(2, true);
    removeSelectedRows(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.cell(0, Column::File), "two.voc");
    EXPECT_FALSE(app::pathExists(folder / "one.voc.wav"));
    EXPECT_TRUE(app::pathExists(folder / "two.voc.wav"));
    EXPECT_FALSE(app::pathExists(folder / "three.voc.wav"));
    EXPECT_FALSE(list.contains(folder / "three.voc"));
}

TEST(SelectedRows, TotalLengthsCountWholeSecondsOfTheRowsAsked) {
    SourceList list;
    EXPECT_EQ(totalDuration(list, RowScope::All), std::nullopt);
    for (const int seconds : {3599, 2, 0}) {
        auto item = makeSourceItem("/clip" + std::to_string(seconds));
        item->duration = seconds;
        list.appendSourceRow(std::move(item), 1);
    }
    EXPECT_EQ(totalDuration(list, RowScope::Selected), std::nullopt);
    EXPECT_EQ(totalDuration(list, RowScope::All), 3601);
    list.setSelected(2, true);
    EXPECT_EQ(totalDuration(list, RowScope::Selected), 0);
}

TEST(SelectedRows, TheFocusedRowCountsOnlyWhenSelected) {
    SourceList list;
    list.appendSourceRow(makeSourceItem("/a"), 1);
    list.appendSourceRow(makeSourceItem("/b"), 1);
    list.setFocusedRow(1);
    EXPECT_EQ(focusedSelectedRow(list), std::nullopt);
    list.setSelected(1, true);
    EXPECT_EQ(focusedSelectedRow(list), 1u);
}

}  // namespace
}  // namespace velmora::inspect

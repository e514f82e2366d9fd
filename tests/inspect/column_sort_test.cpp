#include "inspect/column_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/leading_number.h"
#include "inspect/source_list.h"

namespace velmora::inspect {
namespace {

TEST(ColumnSort, CellsReadAsTheNumberTheyStartWith) {
    const std::vector<std::pair<const char*, double>> cases{
        {"44100 Hz*2", 44100},
        {"8000 Hz", 8000},
        {"29.97", 29.97},
        {"1200 kbps", 1200},
        {"", 0},
        {"Stereo", 0},
        {"  -5.5x", -5.5},
        {"+7", 7},
        {"1.2.3", 1.2},
        {"1e5", 1},
        {"inf", 0},
        {".5", 0.5},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(app::leadingDecimal(text), value) << text;
    }
}

TEST(ColumnSort, DurationsReadAsSecondsMinutesAndHours) {
    const std::vector<std::pair<const char*, long long>> cases{
        {"59:59", 3599},   {"1:00:00", 3600}, {"04:12", 252},  {"7", 7},
        {"", 0},           {"-3:10", 10},     {"1:75", 119},   {"2:-5", 120},
        {"1:02:03", 3723}, {"1:99:99", 7199}, {"-1:00:00", 0}, {"100:00:00", 360000},
        {"1:2:3:4", 3723}, {"x:10", 0},       {"12:", 12},     {"99999999999999999999", 0},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(durationSeconds(text), seconds) << text;
    }
}

TEST(ColumnSort, EachKindComparesInItsOwnWay) {
    EXPECT_LT(compareCells(SortKind::Number, "8000 Hz", "44100 Hz"), 0);
    EXPECT_GT(compareCells(SortKind::Text, "8000 Hz", "44100 Hz"), 0);
    EXPECT_LT(compareCells(SortKind::Duration, "59:59", "1:00:00"), 0);
    EXPECT_EQ(compareCells(SortKind::Duration, "01:00", "60"), 0);
    EXPECT_NE(compareCells(SortKind::Text, "clip", "Clip"), 0);
}

TEST(ColumnSort, ClickingAColumnAgainReversesItsOrder) {
    SortToggle toggle;
    EXPECT_EQ(toggle.column(), std::nullopt);
    EXPECT_TRUE(toggle.click(Column::Duration));
    EXPECT_FALSE(toggle.click(Column::Duration));
    EXPECT_TRUE(toggle.click(Column::Duration));
    EXPECT_FALSE(toggle.click(Column::Duration));
    EXPECT_TRUE(toggle.click(Column::Width));
    EXPECT_EQ(toggle.column(), Column::Width);
}

class SortedList : public ::testing::Test {
  protected:
    void add(const char* path, int duration, int sampleRate) {
        auto item = makeSourceItem(path);
        item->duration = duration;
        item->audioSampleRates = {sampleRate};
        list.appendSourceRow(std::move(item), 1);
    }

    std::vector<std::string> order() const {
        std::vector<std::string> paths;
        for (std::size_t row = 0; row < list.size(); ++row) {
            paths.push_back(list.row(row).item->path);
        }
        return paths;
    }

    SourceList list;
};

TEST_F(SortedList, SortingMovesTheRowsWithTheirItemsAndMarks) {
    add("/b", 3600, 44100);
    add("/a", 59, 8000);
    add("/c", 3599, 22050);
    list.setSelected(0, true);
    list.setFocusedRow(0);

    sortByColumn(list, Column::Duration, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"/a", "/c", "/b"}));
    EXPECT_EQ(list.cell(2, Column::Duration), "1:00:00");
    EXPECT_TRUE(list.row(2).selected);
    EXPECT_EQ(list.focusedRow(), 2u);

    sortByColumn(list, Column::Duration, false);
    EXPECT_EQ(order(), (std::vector<std::string>{"/b", "/c", "/a"}));

    sortByColumn(list, Column::AudioFrequency, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"/a", "/c", "/b"}));
    sortByColumn(list, Column::File, false);
    EXPECT_EQ(order(), (std::vector<std::string>{"/c", "/b", "/a"}));
}

TEST_F(SortedList, RowsThatCompareEqualKeepTheirOrderBothWays) {
    add("/1", 60, 0);
    add("/2", 10, 0);
    add("/3", 60, 0);
    add("/4", 10, 0);
    sortByColumn(list, Column::Duration, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"/2", "/4", "/1", "/3"}));
    sortByColumn(list, Column::Duration, false);
    EXPECT_EQ(order(), (std::vector<std::string>{"/1", "/3", "/2", "/4"}));
}

TEST_F(SortedList, ObserversHearOfAReset) {
    struct Recorder : SourceListObserver {
        std::vector<ListChange::Kind> kinds;
        void aboutToChange(const ListChange& change) override { kinds.push_back(change.kind); }
        void changed(const ListChange& change) override { kinds.push_back(change.kind); }
    } recorder;
    add("/b", 2, 0);
    add("/a", 1, 0);
    list.setObserver(&recorder);
    sortByColumn(list, Column::Duration, true);
    EXPECT_EQ(recorder.kinds,
              (std::vector<ListChange::Kind>{ListChange::Kind::Reset, ListChange::Kind::Reset}));
    list.setObserver(nullptr);
}

}  // namespace
}  // namespace velmora::inspect

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"

namespace velmora::ui {
namespace {

using test::MainWindowTest;

class FileListTest : public MainWindowTest {
  protected:
    void clickHeading(int column) {
        QHeaderView* header = window().fileList()->header();
        const QPoint place(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, place);
    }

    bool enabledInMenu(int id) {
        window().prepareContextMenu();
        return window().command(id)->isEnabled();
    }
};

TEST_F(FileListTest, ShowsTheTenColumnsWithTheirHeadingsAlignmentsAndWidths) {
    list("/media/clip.mp4", 3599, {44100, 22050});
    FileListView* view = window().fileList();
    QAbstractItemModel* model = view->model();
    const QStringList headings = {"File",      "Duration", "Width",     "Height", "V.Frame",
                                  "V.BitRate", "A.Freq.",  "A.BitRate", "A.Ch.",  "Status"};
    const int widths[] = {175, 65, 45, 48, 55, 70, 75, 65, 50, 138};
    const QList<int> rightAligned = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(model->columnCount(), 10);
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_EQ(view->header()->sectionSize(column), widths[column]) << column;
        const auto alignment =
            model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(bool(alignment & Qt::AlignRight), rightAligned.contains(column)) << column;
    }
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("clip.mp4 (2 audios)"));
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("/media/clip.mp4"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("59:59"));
    EXPECT_EQ(model->index(0, 6).data().toString(), QStringLiteral("44100 Hz*2"));
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(FileListTest, FollowsTheListsChangesRowByRow) {
    list("/a.mp4");
    list("/b.mp4");
    QAbstractItemModel* model = window().fileList()->model();
    sources().setCell(1, inspect::Column::Status, "Conversion failure");
    EXPECT_EQ(model->index(1, 9).data().toString(), QStringLiteral("Conversion failure"));
    sources().swapRows(0, 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("b.mp4"));
    sources().removeRow(0);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("a.mp4"));
}

TEST_F(FileListTest, ClickingDurationSortsUpThenDownAndAnotherColumnSortsUp) {
    showActive();
    list("/b.mp4", 3600, {22050});
    list("/a.mp4", 59, {44100});
    list("/c.mp4", 3599, {8000});
    list("/d.mp4", 0, {});
    select({0}, 0);  // b, whose selection moves with it

    clickHeading(1);
    EXPECT_EQ(order(), "d.mp4 a.mp4 c.mp4 b.mp4*");
    EXPECT_EQ(window().fileList()->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(window().fileList()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(viewSelection(), std::vector<int>{3});
    EXPECT_EQ(window().fileList()->currentIndex().row(), 3);

    clickHeading(1);
    EXPECT_EQ(order(), "b.mp4* c.mp4 a.mp4 d.mp4");
    EXPECT_EQ(window().fileList()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(viewSelection(), std::vector<int>{0});

    clickHeading(6);
    EXPECT_EQ(order(), "d.mp4 c.mp4 b.mp4* a.mp4");
    EXPECT_EQ(window().fileList()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(FileListTest, AudioFrequenciesSortByTheirNumbers) {
    list("/a.wav", 1, {44100});
    list("/b.wav", 1, {8000, 48000});
    list("/c.wav", 1, {22050});
    list("/d.wav", 1, {});
    clickHeading(6);
    EXPECT_EQ(order(), "d.wav b.wav (2 audios) c.wav a.wav");
}

TEST_F(FileListTest, WhatTheUserSelectsIsWhatTheListHasSelected) {
    showActive();
    for (const char* path : {"/a", "/b", "/c", "/d"}) {
        list(path);
    }
    FileListView* view = window().fileList();
    const auto rowCentre = [view](int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(3));
    EXPECT_EQ(order(), "a b* c* d*");
    EXPECT_EQ(sources().focusedRow(), 3u);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    EXPECT_EQ(order(), "a b* c d*");
    EXPECT_EQ(sources().focusedRow(), 2u);

    QTest::keyClick(&window(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(order(), "a* b* c* d*");
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(FileListTest, MarksTheListSetItselfShowInTheView) {
    list("/a");
    list("/b");
    list("/c");
    sources().setSelected(2, true);
    sources().setFocusedRow(2);
    EXPECT_EQ(viewSelection(), std::vector<int>{2});
    EXPECT_EQ(window().fileList()->currentIndex().row(), 2);
    sources().setSelected(2, false);
    EXPECT_TRUE(viewSelection().empty());
}

TEST_F(FileListTest, TheContextMenuEnablesEachCommandByTheStateOfTheList) {
    const int alwaysOn[] = {32773, 1024, 32789};
    const int needSelection[] = {32772, 32786, 32779, 32775, 32777, 32795, 32793, 32794};
    const int needRows[] = {1005, 32787, 32778, 32796};
    const int needOutput[] = {32781, 32780};
    auto expectAll = [&](auto& ids, bool enabled, const char* when) {
        for (const int id : ids) {
            EXPECT_EQ(enabledInMenu(id), enabled) << id << " " << when;
        }
    };

    expectAll(alwaysOn, true, "empty list");
    expectAll(needRows, false, "empty list");
    expectAll(needSelection, false, "empty list");

    list("/a.mp4");
    list("/b.mkv").outputPath = "/out/b.ogg";
    list("/c.wav");
    expectAll(needRows, true, "rows, none selected");
    expectAll(needSelection, false, "rows, none selected");

    select({0}, 0);
    expectAll(needSelection, true, "one row selected");
    expectAll(needOutput, false, "focus on a row without output");

    select({0, 1}, 1);
    expectAll(needSelection, true, "two rows selected");
    expectAll(needOutput, true, "focus on a row with output");

    select({0}, 1);
    expectAll(needOutput, false, "focus on an unselected row");

    window().setBusy(true);
    expectAll(alwaysOn, false, "busy");
    expectAll(needSelection, false, "busy");
    window().setBusy(false);
}

TEST_F(FileListTest, CommandsAreEnabledAgainWhenTheContextMenuCloses) {
    window().showContextMenu(QPoint(300, 300));
    EXPECT_FALSE(window().command(32772)->isEnabled());
    window().contextMenu()->hide();
    EXPECT_TRUE(window().command(32772)->isEnabled());
}

TEST_F(FileListTest, TheAudioStreamsSubmenuListsTheFocusedRowsStreams) {
    QMenu* streams = window().audioStreamsMenu();
    EXPECT_EQ(streams->title(), QStringLiteral("Audio &Streams"));
    window().prepareContextMenu();
    ASSERT_EQ(streams->actions().size(), 1);
    EXPECT_EQ(streams->actions()[0]->text(), QStringLiteral("None"));
    EXPECT_FALSE(streams->actions()[0]->isEnabled());

    list("/a.mp4");
    inspect::SourceItem& two = list("/b.mkv", 5, {48000, 44100});
    two.audioBitRates = {192, 0};
    two.audioChannels = {2, 6};
    two.audioStreamIndex = 1;
    select({1}, 1);
    window().prepareContextMenu();
    const QList<QAction*> entries = streams->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1: 48000 Hz, 192 kbps, Stereo"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2: 44100 Hz, 5.1"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_TRUE(entries[1]->actionGroup() != nullptr && entries[1]->actionGroup()->isExclusive());

    entries[0]->trigger();
    EXPECT_EQ(two.audioStreamIndex, 0);
    EXPECT_EQ(sources().cell(1, inspect::Column::AudioFrequency), "48000 Hz*2");
    EXPECT_EQ(sources().cell(1, inspect::Column::AudioBitRate), "192 kbps");
    EXPECT_EQ(sources().cell(1, inspect::Column::AudioChannels), "Stereo");

    select({0}, 0);  // a row without audio streams
    window().prepareContextMenu();
    EXPECT_TRUE(streams->actions().isEmpty());
}

}  // namespace
}  // namespace velmora::ui

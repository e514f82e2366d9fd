#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUrl>

#include "control_lookup.h"
#include "ui/color_combo_box.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/skin_button.h"

namespace velmora::ui {
namespace {

using test::control;

class MainWindowTest : public ::testing::Test {
  protected:
    void showActive() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Rows "a", "b", "c"; "b" has an output file and two audio streams.
    void useThreeRows() {
        appendFileListRow(*model, {"a.mp4"});
        appendFileListRow(*model, {"b.mkv (2 audios)"});
        appendFileListRow(*model, {"c.wav"});
        model->item(1, 0)->setData(QStringLiteral("/out/b.ogg"), OutputPathRole);
        model->item(1, 0)->setData(QStringList{"48000 Hz, 192 kbps, Stereo", "44100 Hz, 5.1"},
                                   AudioStreamLabelsRole);
        model->item(1, 0)->setData(1, AudioStreamIndexRole);
        window.fileList()->setModel(model.get());
    }

    void select(std::initializer_list<int> rows, int focused) {
        FileListView* list = window.fileList();
        list->clearSelection();
        for (const int row : rows) {
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        list->selectionModel()->setCurrentIndex(list->model()->index(focused, 0),
                                                QItemSelectionModel::NoUpdate);
    }

    bool enabledInMenu(int id) {
        window.prepareContextMenu();
        return window.command(id)->isEnabled();
    }

    MainWindow window;
    std::unique_ptr<QStandardItemModel> model = makeFileListModel();
};

TEST_F(MainWindowTest, IsAFixedBorderlessWindowNamedVelmoraWithAnIcon) {
    EXPECT_EQ(window.size(), QSize(950, 650));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora"));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(MainWindowTest, ButtonsHaveTheirTextsToolTipsAndPlaces) {
    struct Expected {
        int id;
        const char* text;
        const char* toolTip;
        QRect place;
    };
    const Expected buttons[] = {
        {32773, "&Add Files", "Add files", {11, 72, 107, 27}},
        {1024, "Add &Folder", "Add files from a folder", {11, 117, 107, 27}},
        {32789, "Add &DVD", "Add DVD video from a drive or folder", {11, 163, 107, 27}},
        {1005, "&Remove All", "Remove all files in list", {11, 208, 107, 27}},
        {32787, "&Convert", "Convert all files", {11, 254, 107, 27}},
        {32778, "Con&vert to One", "Convert all files and combine to one file", {11, 299, 107, 27}},
        {1014, "&Options", "Options", {11, 380, 107, 27}},
        {1060, "", "Help", {867, 11, 21, 21}},
        {1030, "", "Minimize", {893, 11, 21, 21}},
        {1000, "", "Close", {918, 11, 21, 21}},
        {32784, "velmora.app", "Visit Velmora Homepage", {9, 618, 113, 20}},
    };
    for (const Expected& e : buttons) {
        auto* button = control<SkinButton>(window, e.id);
        ASSERT_NE(button, nullptr) << e.id;
        EXPECT_EQ(button->text(), QString::fromUtf8(e.text)) << e.id;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(e.toolTip)) << e.id;
        EXPECT_EQ(button->geometry(), e.place) << e.id;
    }
    auto* combo = control<ColorComboBox>(window, MainWindow::kFormatComboId);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Output format"));
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(11, 338));
    EXPECT_EQ(combo->width(), 107);
    auto* list = control<FileListView>(window, MainWindow::kFileListId);
    ASSERT_EQ(list, window.fileList());
    EXPECT_EQ(list->geometry(), QRect(137, 63, 803, 575));
}

TEST_F(MainWindowTest, FileListShowsTheTenHeadingsWithTheirAlignmentsAndWidths) {
    useThreeRows();
    FileListView* list = window.fileList();
    const QStringList headings = {"File",      "Duration", "Width",     "Height", "V.Frame",
                                  "V.BitRate", "A.Freq.",  "A.BitRate", "A.Ch.",  "Status"};
    const int widths[] = {175, 65, 45, 48, 55, 70, 75, 65, 50, 138};
    const QList<int> rightAligned = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(list->model()->columnCount(), 10);
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_EQ(list->header()->sectionSize(column), widths[column]) << column;
        const auto alignment =
            Qt::Alignment(list->model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(alignment & Qt::AlignRight), rightAligned.contains(column)) << column;
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(MainWindowTest, SidebarButtonsTriggerTheirCommands) {
    for (const int id : {32773, 1024, 32789, 1005, 32787, 32778, 1014}) {
        QSignalSpy triggered(window.command(id), &QAction::triggered);
        control<SkinButton>(window, id)->click();
        EXPECT_EQ(triggered.count(), 1) << id;
    }
    QSignalSpy home(window.helpCommand(HelpCommand::HomePage), &QAction::triggered);
    control<SkinButton>(window, MainWindow::kHomePageLinkId)->click();
    EXPECT_EQ(home.count(), 1);
}

TEST_F(MainWindowTest, KeysReachTheirCommandsAndEnterOrEscapeLeaveTheWindowOpen) {
    showActive();
    struct KeyCase {
        int id;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const KeyCase keys[] = {
        {32773, Qt::Key_O, Qt::ControlModifier},     {32772, Qt::Key_Delete, Qt::NoModifier},
        {1005, Qt::Key_Delete, Qt::ControlModifier}, {32786, Qt::Key_F4, Qt::NoModifier},
        {32795, Qt::Key_C, Qt::ControlModifier},     {32794, Qt::Key_F3, Qt::NoModifier}};
    for (const KeyCase& k : keys) {
        QSignalSpy triggered(window.command(k.id), &QAction::triggered);
        QTest::keyClick(&window, k.key, k.modifiers);
        EXPECT_EQ(triggered.count(), 1) << k.id;
    }
    QSignalSpy help(window.helpCommand(HelpCommand::HelpTopics), &QAction::triggered);
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, CtrlASelectsEveryRowAndFocusesTheList) {
    useThreeRows();
    showActive();
    control<SkinButton>(window, 32773)->setFocus();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.fileList()->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(window.fileList()->hasFocus());
}

TEST_F(MainWindowTest, CloseAndMinimiseButtonsActOnTheWindow) {
    showActive();
    control<SkinButton>(window, MainWindow::kMinimiseButtonId)->click();
    EXPECT_TRUE(window.isMinimized());
    window.showNormal();
    control<SkinButton>(window, MainWindow::kCloseButtonId)->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, HelpButtonOpensTheHelpMenuBelowItself) {
    showActive();
    auto* help = control<SkinButton>(window, MainWindow::kHelpButtonId);
    help->click();
    QMenu* menu = window.helpMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos().y(), help->mapToGlobal(QPoint(0, help->height())).y());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    EXPECT_EQ(texts, (QStringList{"&Help Topics\tF1", "&Tell A Friend", "&Feedback and Support",
                                  "Home&page", "&Check for Updates", "&About..."}));
    menu->hide();
}

TEST_F(MainWindowTest, ContextMenuEnablesEachCommandByTheStateOfTheList) {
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

    useThreeRows();
    expectAll(needRows, true, "rows, none selected");
    expectAll(needSelection, false, "rows, none selected");

    select({0, 1}, 0);
    expectAll(needSelection, true, "focus on a row without output");
    expectAll(needOutput, false, "focus on a row without output");

    select({0, 1}, 1);
    expectAll(needOutput, true, "focus on a row with output");

    select({0}, 1);
    expectAll(needOutput, false, "focus on an unselected row");
}

TEST_F(MainWindowTest, CommandsAreEnabledAgainWhenTheContextMenuCloses) {
    window.showContextMenu(QPoint(300, 300));
    EXPECT_FALSE(window.command(32772)->isEnabled());
    window.contextMenu()->hide();
    EXPECT_TRUE(window.command(32772)->isEnabled());
}

TEST_F(MainWindowTest, AudioStreamsSubmenuListsTheFocusedRowsStreams) {
    QMenu* streams = window.audioStreamsMenu();
    EXPECT_EQ(streams->title(), QStringLiteral("Audio &Streams"));
    window.prepareContextMenu();
    ASSERT_EQ(streams->actions().size(), 1);
    EXPECT_EQ(streams->actions()[0]->text(), QStringLiteral("None"));
    EXPECT_FALSE(streams->actions()[0]->isEnabled());

    useThreeRows();
    select({1}, 1);
    window.prepareContextMenu();
    const QList<QAction*> entries = streams->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1: 48000 Hz, 192 kbps, Stereo"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2: 44100 Hz, 5.1"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_TRUE(entries[1]->actionGroup() != nullptr && entries[1]->actionGroup()->isExclusive());

    QSignalSpy chosen(&window, &MainWindow::audioStreamChosen);
    entries[0]->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 0);

    select({0}, 0);  // a row without audio streams
    window.prepareContextMenu();
    EXPECT_TRUE(streams->actions().isEmpty());
}

TEST_F(MainWindowTest, DroppedLocalFilesAreReportedInTheirOrder) {
    QSignalSpy dropped(&window, &MainWindow::pathsDropped);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/media/b clip.mp4")),
                  QUrl(QStringLiteral("https://example.org/x.mp4")),
                  QUrl::fromLocalFile(QStringLiteral("/media/folder"))});
    const QPointF point(500, 300);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList(),
              (QStringList{"/media/b clip.mp4", "/media/folder"}));

    QMimeData webOnly;
    webOnly.setUrls({QUrl(QStringLiteral("https://example.org/x.mp4"))});
    QDragEnterEvent refused(point.toPoint(), Qt::CopyAction, &webOnly, Qt::LeftButton,
                            Qt::NoModifier);
    refused.ignore();
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(MainWindowTest, DoubleClickOnARowPlaysTheSource) {
    useThreeRows();
    showActive();
    QSignalSpy play(window.command(32775), &QAction::triggered);
    FileListView* list = window.fileList();
    const QPoint row = list->visualRect(list->model()->index(2, 0)).center();
    // A double click arrives as a click followed by a double-click press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(play.count(), 1);
}

TEST_F(MainWindowTest, DraggingTheBackgroundMovesTheWindowButDraggingAButtonDoesNot) {
    showActive();
    window.move(100, 100);
    const QPoint background(400, 30);  // the title band
    QTest::mousePress(&window, Qt::LeftButton, {}, background);
    QTest::mouseMove(&window, background + QPoint(40, 25));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, background + QPoint(40, 25));
    EXPECT_EQ(window.pos(), QPoint(140, 125));

    auto* button = control<SkinButton>(window, 32773);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(button, QPoint(60, 40));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(window.pos(), QPoint(140, 125));
}

}  // namespace
}  // namespace velmora::ui

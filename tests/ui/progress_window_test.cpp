#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "control_lookup.h"

namespace velmora::ui {
namespace {

using test::control;

class ProgressWindowTest : public ::testing::Test {
  protected:
    QWidget owner;
    ProgressWindow window{&owner};

    QPushButton* cancelButton() { return control<QPushButton>(window, ProgressWindow::kCancelId); }
};

TEST_F(ProgressWindowTest, ShowsWhatItsOwnerWritesThroughTheCoreInterface) {
    app::ProgressWindow& core = window;
    core.setStatusText("[2/5] Adding file été.mp4...");
    core.setPercentText("40%");
    core.setRange(0, 5);
    core.setStep(1);
    core.setPosition(1);
    core.stepIt();
    window.show();
    EXPECT_EQ(control<QLabel>(window, ProgressWindow::kStatusId)->text(),
              QStringLiteral("[2/5] Adding file été.mp4..."));
    EXPECT_EQ(control<QLabel>(window, ProgressWindow::kPercentId)->text(), QStringLiteral("40%"));
    auto* bar = control<QProgressBar>(window, ProgressWindow::kBarId);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->maximum(), 5);
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("Cancel"));
}

TEST_F(ProgressWindowTest, BarKnowsItsWidthBeforeShowingAndKeepsItsPositionInRange) {
    EXPECT_GT(window.barWidth(), 300);
    window.setRange(0, 3);
    window.setStep(2);
    window.stepIt();
    window.stepIt();
    EXPECT_EQ(control<QProgressBar>(window, ProgressWindow::kBarId)->value(), 3);
    window.setPosition(-4);
    EXPECT_EQ(control<QProgressBar>(window, ProgressWindow::kBarId)->value(), 0);
}

TEST_F(ProgressWindowTest, CancelAndEscOnlySetTheFlagAndTheWindowStaysOpen) {
    window.show();
    EXPECT_FALSE(window.cancelled());
    cancelButton()->click();
    EXPECT_TRUE(window.cancelled());
    EXPECT_TRUE(window.isVisible());

    ProgressWindow second(&owner);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(second.cancelled());
    EXPECT_TRUE(second.isVisible());
}

TEST_F(ProgressWindowTest, EnterDoesNothingEvenWithTheFocusOnCancel) {
    window.show();
    cancelButton()->setFocus();
    QTest::keyClick(cancelButton(), Qt::Key_Return);
    QTest::keyClick(cancelButton(), Qt::Key_Enter);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.cancelled());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ProgressWindowTest, TheOwnersCloseHidesItButAnyOtherCloseOnlyAsksToCancel) {
    window.show();
    QCloseEvent fromWindowManager;
    QApplication::sendEvent(&window, &fromWindowManager);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.cancelled());

    static_cast<app::ProgressWindow&>(window).close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, OpensCentredOnItsOwner) {
    owner.setGeometry(200, 150, 950, 650);
    owner.show();
    window.show();
    EXPECT_LE((window.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
              2);
}

}  // namespace
}  // namespace velmora::ui

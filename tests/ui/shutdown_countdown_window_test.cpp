#include "ui/shutdown_countdown_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "control_lookup.h"

namespace velmora::ui {
namespace {

using test::control;
using Window = ShutdownCountdownWindow;
using namespace std::chrono_literals;

TEST(ShutdownCountdownWindow, WarnsInRedBoldTextAndStaysOnTop) {
    Window window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora"));
    auto* warning = control<QLabel>(window, Window::kWarningId);
    auto* countdown = control<QLabel>(window, Window::kCountdownId);
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(warning->text(),
              QStringLiteral("Velmora is going to shut down the computer. Please click Cancel if "
                             "you want to keep the computer running."));
    EXPECT_TRUE(countdown->text().isEmpty());
    for (const QLabel* label : {warning, countdown}) {
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 14);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(control<QPushButton>(window, Window::kCancelId)->text(), QStringLiteral("Cancel"));
}

TEST(ShutdownCountdownWindow, CountsThirtyDownToOneAndIsAcceptedOnTheNextTick) {
    Window window(nullptr, 2ms);
    std::vector<int> shown;
    std::vector<QString> texts;
    QObject::connect(&window, &Window::secondsShown, [&](int seconds) {
        shown.push_back(seconds);
        texts.push_back(control<QLabel>(window, Window::kCountdownId)->text());
    });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    ASSERT_EQ(shown.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(shown[i], 30 - i);
    }
    EXPECT_EQ(texts.front(), QStringLiteral("30 seconds remaining"));
    EXPECT_EQ(texts.back(), QStringLiteral("1 seconds remaining"));
    EXPECT_EQ(window.secondsLeft(), 0);
}

TEST(ShutdownCountdownWindow, CancelOrEscStopsTheCountdownAndRejects) {
    for (const bool byKey : {false, true}) {
        Window window(nullptr, 2ms);
        int ticks = 0;
        QObject::connect(&window, &Window::secondsShown, [&](int seconds) {
            ++ticks;
            if (seconds != 25) {
                return;
            }
            if (byKey) {
                QTest::keyClick(&window, Qt::Key_Escape);
            } else {
                control<QPushButton>(window, Window::kCancelId)->click();
            }
        });
        EXPECT_EQ(window.exec(), QDialog::Rejected) << byKey;
        EXPECT_EQ(ticks, 6);
        QTest::qWait(20);
        EXPECT_EQ(ticks, 6) << "the countdown went on after it was cancelled";
    }
}

TEST(ShutdownCountdownWindow, EnterPressesCancelRatherThanShuttingDown) {
    Window window(nullptr, 2ms);
    QObject::connect(&window, &Window::secondsShown, [&](int seconds) {
        if (seconds == 29) {
            QTest::keyClick(control<QPushButton>(window, Window::kCancelId), Qt::Key_Return);
        }
    });
    EXPECT_EQ(window.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace velmora::ui

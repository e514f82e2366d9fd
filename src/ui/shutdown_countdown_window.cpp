#include "ui/shutdown_countdown_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/control_name.h"
#include "ui/qt_text.h"
#include "ui/theme.h"

namespace velmora::ui {
namespace {

constexpr int kWindowWidth = 480;
constexpr int kTextPixelSize = 14;

QLabel* makeWarningText(int id, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(controlName(id));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(theme::uiFont(kTextPixelSize, true));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(colours);
    return label;
}

}  // namespace

ShutdownCountdownWindow::ShutdownCountdownWindow(QWidget* parent,
                                                 std::chrono::milliseconds tickInterval)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    QLabel* warning = makeWarningText(kWarningId, this);
    countdown_ = makeWarningText(kCountdownId, this);
    setWindowTitle(applicationName());
    warning->setText(tr("%1 is going to shut down the computer. Please click Cancel if you "
                        "want to keep the computer running.")
                         .arg(applicationName()));
    countdown_->setMinimumHeight(countdown_->fontMetrics().height());

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(controlName(kCancelId));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(10);
    column->addWidget(warning);
    column->addWidget(countdown_);
    column->addLayout(buttons);
    setFixedWidth(kWindowWidth);

    timer_.setInterval(tickInterval);
    connect(&timer_, &QTimer::timeout, this, &ShutdownCountdownWindow::onTick);
}

void ShutdownCountdownWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!timer_.isActive()) {
        timer_.start();
    }
}

// The line stays empty for the first tick; it then shows 30 down to 1, and the
// tick after the one that showed 1 ends the countdown.
void ShutdownCountdownWindow::onTick() {
    if (secondsLeft_ > 0) {
        countdown_->setText(tr("%1 seconds remaining").arg(secondsLeft_));
        emit secondsShown(secondsLeft_);
        --secondsLeft_;
        return;
    }
    accept();
}

void ShutdownCountdownWindow::done(int result) {
    timer_.stop();
    QDialog::done(result);
}

}  // namespace velmora::ui

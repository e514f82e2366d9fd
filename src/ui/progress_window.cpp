#include "ui/progress_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/control_name.h"
#include "ui/elided_label.h"
#include "ui/stepped_progress_bar.h"

namespace velmora::ui {
namespace {

constexpr int kWindowWidth = 560;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* owner)
    : ProgressPopup(owner),
      status_(new ElidedLabel(Qt::ElideMiddle, this)),
      percent_(new QLabel(this)),
      bar_(new SteppedProgressBar(this)),
      cancel_(makeButton(tr("Cancel"), kCancelId)) {
    status_->setObjectName(controlName(kStatusId));
    percent_->setObjectName(controlName(kPercentId));
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setMinimumWidth(44);
    bar_->setObjectName(controlName(kBarId));
    cancel_->setMinimumWidth(96);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::onCancel);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setVerticalSpacing(9);
    grid->addWidget(status_, 0, 0);
    grid->addWidget(percent_, 0, 1);
    grid->addWidget(bar_, 1, 0, 1, 2);
    grid->addWidget(cancel_, 2, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(0, 1);
    settleLayout(kWindowWidth);
}

void ProgressWindow::setStatusText(std::string_view text) {
    status_->setFullText(fromUtf8(text));
}

void ProgressWindow::setPercentText(std::string_view text) {
    percent_->setText(fromUtf8(text));
}

int ProgressWindow::barWidth() const {
    return bar_->width();
}

void ProgressWindow::setRange(int low, int high) {
    bar_->setBarRange(low, high);
}

void ProgressWindow::setPosition(int position) {
    bar_->setPosition(position);
}

void ProgressWindow::setStep(int step) {
    bar_->setStep(step);
}

void ProgressWindow::stepIt() {
    bar_->stepIt();
}

void ProgressWindow::close() {
    closeByOwner();
}

void ProgressWindow::onCancel() {
    cancelled_ = true;
}

}  // namespace velmora::ui

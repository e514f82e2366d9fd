#include "ui/stepped_progress_bar.h"

#include <algorithm>

#include "ui/theme.h"

namespace velmora::ui {

SteppedProgressBar::SteppedProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setFixedHeight(14);
    setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #c4cdda; border-radius: 4px;"
                       " background: #eef1f6; }"
                       "QProgressBar::chunk { border-radius: 3px; background:"
                       " qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
            .arg(QColor(theme::kAccent).name(), QColor(theme::kAccentDeep).name()));
    setRange(0, 100);
    setValue(0);
}

void SteppedProgressBar::setBarRange(int low, int high) {
    const int position = value();
    setRange(low, std::max(low, high));
    setPosition(position);
}

void SteppedProgressBar::setPosition(int position) {
    setValue(std::clamp(position, minimum(), maximum()));
}

void SteppedProgressBar::stepIt() {
    setPosition(value() + step_);
}

}  // namespace velmora::ui

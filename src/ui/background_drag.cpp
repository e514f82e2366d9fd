#include "ui/background_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velmora::ui {

BackgroundDrag::BackgroundDrag(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool BackgroundDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            // The window system moves the window where it can; elsewhere the
            // window follows the mouse until the button is released.
            QWindow* handle = window_->windowHandle();
            if (handle != nullptr && handle->startSystemMove()) {
                return true;
            }
            grabOffset_ = mouse->globalPosition().toPoint() - window_->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!grabOffset_ || !(mouse->buttons() & Qt::LeftButton)) {
                return false;
            }
            window_->move(mouse->globalPosition().toPoint() - *grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            grabOffset_.reset();
            return false;
        default:
            return false;
    }
}

}  // namespace velmora::ui

#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

namespace velmora::ui {

// Lets a window without a title bar be moved by dragging any point of its
// background: presses that no control takes reach the window and start the
// move. Made a child of the window it serves.
class BackgroundDrag : public QObject {
    Q_OBJECT

  public:
    explicit BackgroundDrag(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    std::optional<QPoint> grabOffset_;  // set while the window follows the mouse itself
};

}  // namespace velmora::ui

#include "ui/artwork_canvas.h"

#include <QGuiApplication>

namespace velmora::ui::artwork {

QPixmap canvas(QSize logicalSize) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(logicalSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace velmora::ui::artwork

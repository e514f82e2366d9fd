#pragma once

#include <QPixmap>
#include <QSize>

namespace velmora::ui::artwork {

// A transparent pixmap of a logical size at the screen's pixel density:
// painting on it uses logical coordinates.
QPixmap canvas(QSize logicalSize);

}  // namespace velmora::ui::artwork

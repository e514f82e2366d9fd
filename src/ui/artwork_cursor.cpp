#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "ui/artwork.h"

namespace velmora::ui::artwork {
namespace {

constexpr int kCursorSize = 32;
constexpr QPoint kFingertip{13, 1};

QPainterPath roundedBox(qreal x, qreal y, qreal width, qreal height) {
    QPainterPath path;
    const qreal radius = width / 2;
    path.addRoundedRect(QRectF(x, y, width, height), radius, radius);
    return path;
}

// The outline of a right hand with the index finger raised.
QPainterPath handOutline() {
    QPainterPath hand = roundedBox(10.5, 1, 5, 17);
    hand = hand.united(roundedBox(15.5, 9.5, 4.6, 10));
    hand = hand.united(roundedBox(20, 10.5, 4.6, 10));
    hand = hand.united(roundedBox(24.4, 12, 4.2, 9));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(10.5, 15, 18.1, 14.5), 4.5, 4.5);
    hand = hand.united(palm);
    QPainterPath thumb = roundedBox(-9, -2.3, 10, 4.6);
    QTransform placeThumb;
    placeThumb.translate(12.5, 21.5);
    placeThumb.rotate(40);
    hand = hand.united(placeThumb.map(thumb));
    return hand.simplified();
}

}  // namespace

QCursor handCursor() {
    // Cursors are made at their own fixed size; the system scales them.
    QPixmap pixmap(kCursorSize, kCursorSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(handOutline());
    painter.setPen(QPen(QColor(70, 70, 70), 0.9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15.8, 16), QPointF(15.8, 19.5));
    painter.drawLine(QPointF(20.2, 16.5), QPointF(20.2, 20));
    painter.drawLine(QPointF(24.5, 17), QPointF(24.5, 20.5));
    painter.end();
    return QCursor(pixmap, kFingertip.x(), kFingertip.y());
}

}  // namespace velmora::ui::artwork

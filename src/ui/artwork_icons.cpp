#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/artwork.h"
#include "ui/artwork_canvas.h"
#include "ui/main_window_layout.h"
#include "ui/theme.h"

namespace velmora::ui::artwork {
namespace {

struct FaceColours {
    QColor top;
    QColor bottom;
    QColor border;
};

QPixmap paintFace(const FaceColours& colours) {
    QPixmap pixmap = canvas(layout::kButtonFaceSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face =
        QRectF(QPointF(0, 0), layout::kButtonFaceSize).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0.0, colours.top);
    fill.setColorAt(1.0, colours.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(colours.border, 1));
    painter.drawRoundedRect(face, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 190), 1));
    painter.drawLine(QPointF(face.left() + 5, face.top() + 1),
                     QPointF(face.right() - 5, face.top() + 1));
    return pixmap;
}

// A white glyph on the dark title band, drawn by the function given.
template <typename Draw>
QPixmap paintGlyph(Draw draw) {
    QPixmap pixmap = canvas(layout::kTitleIconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xec, 0xf0, 0xf8), 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return pixmap;
}

// A ring with an arrowhead around a play mark: media going round into a new form.
void paintEmblemGlyph(QPainter& painter, qreal size) {
    const QPointF centre(size / 2, size / 2);
    const qreal radius = size * 0.27;
    const qreal stroke = size * 0.075;
    painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    constexpr int kSixteenths = 16;
    painter.drawArc(ring, 70 * kSixteenths, 290 * kSixteenths);

    // The arrowhead sits where the ring ends, at three o'clock, pointing up.
    const qreal head = size * 0.13;
    const QPointF end(centre.x() + radius, centre.y());
    QPainterPath arrow;
    arrow.moveTo(end + QPointF(0, -head * 1.1));
    arrow.lineTo(end + QPointF(head, head * 0.35));
    arrow.lineTo(end + QPointF(-head, head * 0.35));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);

    const qreal mark = radius * 0.55;
    QPainterPath play;
    play.moveTo(centre + QPointF(-mark * 0.7, -mark));
    play.lineTo(centre + QPointF(mark * 1.05, 0));
    play.lineTo(centre + QPointF(-mark * 0.7, mark));
    play.closeSubpath();
    painter.drawPath(play);
}

}  // namespace

QPixmap buttonFace() {
    return paintFace(
        {QColor(0xff, 0xff, 0xff), QColor(0xec, 0xf0, 0xf6), QColor(0xbf, 0xc9, 0xd7)});
}

QPixmap buttonHoverFace() {
    return paintFace(
        {QColor(0xf6, 0xf9, 0xff), QColor(0xd9, 0xe7, 0xfb), QColor(0x5f, 0x92, 0xe4)});
}

QPixmap helpIcon() {
    return paintGlyph([](QPainter& painter) {
        painter.drawEllipse(QRectF(1, 1, 13, 13));
        painter.setFont(theme::uiFont(10, true));
        painter.setPen(QColor(0xec, 0xf0, 0xf8));
        painter.drawText(QRectF(0, 0, 15, 15.5), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap minimiseIcon() {
    return paintGlyph([](QPainter& painter) { painter.drawLine(QPointF(3, 11), QPointF(12, 11)); });
}

QPixmap closeIcon() {
    return paintGlyph([](QPainter& painter) {
        painter.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
        painter.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
    });
}

QPixmap emblem(int size) {
    QPixmap pixmap = canvas(QSize(size, size));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = size * 0.04;
    const QRectF tile(inset, inset, size - 2 * inset, size - 2 * inset);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, QColor(theme::kAccent));
    fill.setColorAt(1.0, QColor(theme::kAccentDeep));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const qreal corner = size * 0.22;
    painter.drawRoundedRect(tile, corner, corner);

    QLinearGradient sheen(tile.topLeft(), tile.bottomLeft());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 60));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawRoundedRect(tile, corner, corner);

    paintEmblemGlyph(painter, size);
    return pixmap;
}

void paintDropGlyph(QPainter& painter, QPointF centre) {
    QPen pen(QColor(theme::kAccent), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(centre + QPointF(-15, 2));
    tray.lineTo(centre + QPointF(-15, 12));
    tray.lineTo(centre + QPointF(15, 12));
    tray.lineTo(centre + QPointF(15, 2));
    painter.drawPath(tray);
    painter.drawLine(centre + QPointF(0, -16), centre + QPointF(0, 5));
    QPainterPath head;
    head.moveTo(centre + QPointF(-7, -2));
    head.lineTo(centre + QPointF(0, 5));
    head.lineTo(centre + QPointF(7, -2));
    painter.drawPath(head);
}

QIcon applicationIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(emblem(size));
    }
    return icon;
}

}  // namespace velmora::ui::artwork

/*
 * Draws the hall icon in code at several sizes and bundles them into one QIcon. Draw paints a
 * rounded blue gradient tile, a white card and a red heart. Every coordinate is a fraction of the
 * side, so each size is the same picture.
 */
#include "hall/shell/ui/hall_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hall {

namespace {

QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A blue tile with a white card and a red heart on it.
    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, QColor(52, 132, 214));
    tile.setColorAt(1, QColor(22, 84, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.2, s * 0.2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.24, s * 0.14, s * 0.52, s * 0.72), s * 0.08, s * 0.08);
    QPainterPath heart;
    // The heart's tip sits at 0.68 of the side and its notch at 0.38. For size 32 that is y 21.76
    // and 12.16, with w 5.12.
    const qreal cx = s * 0.5, top = s * 0.38, w = s * 0.16;
    heart.moveTo(cx, s * 0.68);
    // Two mirrored cubic curves form the left and right lobes, meeting at the notch and returning
    // to the tip.
    heart.cubicTo(cx - w * 2.2, s * 0.52, cx - w * 1.2, top - w * 1.1, cx, top);
    heart.cubicTo(cx + w * 1.2, top - w * 1.1, cx + w * 2.2, s * 0.52, cx, s * 0.68);
    p.setBrush(QColor(210, 40, 40));
    p.drawPath(heart);
    return pixmap;
}

}  // namespace

QIcon HallIcon() {
    QIcon icon;
    // Each size is painted natively rather than scaled from one picture, so small sizes keep their
    // sharpness.
    for (int size : {16, 32, 48, 64}) icon.addPixmap(Draw(size));
    return icon;
}

}  // namespace hall

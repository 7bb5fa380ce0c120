/*
 * Paints the login dialog's skin once into a pixmap and builds the matching window mask. Layers go
 * down in paint order: a vertical sky gradient, a title band 56 pixels high, a row of pip tiles
 * over the band's right end, the hall title in white, a translucent form panel on the right half,
 * then an edge border.
 */
#include "hall/login/ui/login_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "hall/shell/logic/hall_title.h"

namespace hall::login {

namespace {
// A game tile with a pip pattern, the hall's motif.
void PaintTile(QPainter& p, QRectF r, int pips, QColor face) {
    p.setPen(QPen(QColor(40, 70, 120, 160), 1.2));
    p.setBrush(face);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    // Pips sit on a grid of d = width / 6, column i % 2 and row i / 2; a 34-wide tile has d ≈
    // 5.67, and three pips fill top-left, top-right and lower-left.
    const qreal d = r.width() / 6;
    for (int i = 0; i < pips; ++i) {
        const qreal x = r.left() + d * (1.5 + (i % 2) * 2.5);
        const qreal y = r.top() + d * (1.5 + (i / 2) * 2.0);
        p.drawEllipse(QPointF(x + d / 2, y + d / 2), d / 2, d / 2);
    }
}
}  // namespace

QPixmap PaintLoginBackground(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, QColor(214, 236, 252));
    body.setColorAt(1, QColor(239, 248, 255));
    p.fillRect(pixmap.rect(), body);

    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(22, 84, 160));
    band.setColorAt(1, QColor(64, 150, 220));
    p.fillRect(QRect(0, 0, size.width(), 56), band);

    // A row of tiles along the title band.
    const QColor faces[] = {QColor(250, 246, 232), QColor(236, 244, 250)};
    for (int i = 0; i < 4; ++i)
        PaintTile(p, QRectF(size.width() - 250 + i * 44, 10, 34, 38), i % 4 + 1, faces[i % 2]);

    QFont title = p.font();
    title.setPixelSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 0, size.width() / 2, 56), Qt::AlignVCenter | Qt::AlignLeft, HallTitle());

    // The form panel on the right.
    p.setPen(QPen(QColor(150, 190, 230), 1));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(
        QRectF(size.width() * 0.5 + 4, 66, size.width() * 0.5 - 16, size.height() - 78), 8, 8);
    p.setPen(QPen(QColor(22, 84, 160), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 so the 2-pixel pen stays inside the pixmap.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    return pixmap;
}

QBitmap RoundedWindowMask(QSize size, int radius) {
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    // A 1-bit mask has no partial pixels; the color1 area is the part of the window that stays
    // visible.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
    return mask;
}

}  // namespace hall::login

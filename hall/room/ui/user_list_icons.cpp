/*
 * Draws the user lists' icons in code rather than loading image files, and hands them out by
 * index. Each small helper paints one 16x16 transparent pixmap. DrawStrip puts them in index
 * order, and UserListIcon keeps that array in a function-local static, so everything is painted on
 * the first call. UserListIconSet wraps the same pixmaps as QIcons, built once on its first call,
 * for item views.
 */
#include "hall/room/ui/user_list_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "hall/room/logic/user_list_rows.h"

namespace hall::room {

namespace {

// Edge of every icon in pixels; all drawing coordinates below assume this 16x16 canvas.
constexpr int kSide = 16;

// A fully transparent canvas, so only the painted shape shows over the row background.
QPixmap Blank() {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A gem outline filled with `colour`, given a darker border and a lighter line across its upper
// edge so it reads as faceted.
QPixmap Diamond(QColor colour) {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(8, 14);
    path.lineTo(1.5, 6);
    path.lineTo(4.5, 2);
    path.lineTo(11.5, 2);
    path.lineTo(14.5, 6);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawPath(path);
    p.setPen(QPen(colour.lighter(160), 1));
    p.drawLine(QPointF(4.5, 6), QPointF(11.5, 6));
    return pixmap;
}

QPixmap Dot(QColor fill, QColor edge) {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return pixmap;
}

// Drawn with unantialiased fillRect, so the chair stays pixel-sharp.
QPixmap Seated() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    const QColor wood(0x8B, 0x5A, 0x2B);
    p.fillRect(4, 2, 3, 8, wood);   // back
    p.fillRect(4, 8, 9, 3, wood);   // seat
    p.fillRect(4, 11, 2, 4, wood);  // legs
    p.fillRect(11, 11, 2, 4, wood);
    return pixmap;
}

QPixmap Ready() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x9E, 0x3A), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return pixmap;
}

QPixmap Playing() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x90, 0x10, 0x10), 1));
    p.setBrush(QColor(0xE0, 0x30, 0x30));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& pip : {QPointF(5.5, 5.5), QPointF(8, 8), QPointF(10.5, 10.5)})
        p.drawEllipse(pip, 1.2, 1.2);
    return pixmap;
}

// The array position is the icon index the model's icon role uses, so reordering these entries
// changes which icon every row shows.
std::array<QPixmap, kIconCount> DrawStrip() {
    return {Dot(QColor(0xD8, 0xD8, 0xD0), QColor(0x90, 0x90, 0x88)),
            Diamond(QColor(0x2A, 0x6C, 0xE0)),
            Diamond(QColor(0xF0, 0xC0, 0x10)),
            Diamond(QColor(0xE0, 0x28, 0x28)),
            Diamond(QColor(0x90, 0x30, 0xC0)),
            Seated(),
            Ready(),
            Playing()};
}

}  // namespace

const QPixmap& UserListIcon(int index) {
    // A function-local static is built once, thread-safely, on the first call; later calls return
    // references into it.
    static const std::array<QPixmap, kIconCount> strip = DrawStrip();
    static const QPixmap none;
    // An index outside 0..kIconCount-1, for example -1 or 8, gets the shared null pixmap instead
    // of reading past the array.
    return index >= 0 && index < kIconCount ? strip[size_t(index)] : none;
}

}  // namespace hall::room

namespace hall::room {

const QIcon& UserListIconSet(int index) {
    // Each QIcon is made from the cached pixmap, so both functions show the same drawings, and the
    // pixmaps are painted before the first icon is made.
    static const std::array<QIcon, kIconCount> icons = [] {
        std::array<QIcon, kIconCount> made;
        for (int i = 0; i < kIconCount; ++i) made[size_t(i)] = QIcon(UserListIcon(i));
        return made;
    }();
    static const QIcon none;
    return index >= 0 && index < kIconCount ? icons[size_t(index)] : none;
}

}  // namespace hall::room

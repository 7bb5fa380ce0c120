/*
 * Paints one cell of the room's table grid: an optional frame, the table picture chosen by seat
 * count and playing state, a lock on waiting tables that have a password, seat faces, ready hands,
 * names and the table number. Every rectangle comes from the TableLayout relative to the cell and
 * is translated by the cell's top-left. Null pictures and empty layout rectangles are skipped, and
 * match kinds paint nothing at all.
 */
#include "hall/room/ui/table_cell_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "hall/room/logic/table_grid.h"
#include "hall/room/ui/table_pictures.h"

namespace hall::room {
namespace {

constexpr int kNamePixelSize = 12;  // the names fit their 13-pixel line

}  // namespace

// Placed from seat 1's face: with that face at (100, 50), the points are (60, 60) and (70, 71), so
// the inclusive rectangle is 11 wide and 12 high.
QRect LockRect(const TableLayout& layout) {
    const QRect& seat1 = layout.faces[1];
    return QRect(QPoint(seat1.left() - 40, seat1.top() + 10),
                 QPoint(seat1.left() - 30, seat1.top() + 21));
}

// Gives -1 for an empty seat, which the caller skips. Kind 5 shows picture 0 to anyone who is not
// staff. Otherwise the face text counts from 1: "3" gives index 2, and non-numeric text gives
// toInt 0, so -1.
int FacePictureIndex(const RoomModel& model, const SeatRecord& seat) {
    if (!seat.occupied()) return -1;
    if (model.identity.kind == 5 && !model.ownIsStaff()) return 0;
    return seat.face.toInt() - 1;
}

TableCellPainter::TableCellPainter(const RoomModel& model, const TableLayout& layout,
                                   TablePictures& pictures)
    : model_(model), layout_(layout), pictures_(pictures) {
    font_.setPixelSize(kNamePixelSize);
}

void TableCellPainter::paint(QPainter& painter, const QRect& cell, const TableRecord& table,
                             bool framed) {
    // Returns before the frame too, so such cells stay blank.
    if (IsMatchKind(model_.identity.kind)) return;
    const QPoint at = cell.topLeft();
    if (framed) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        // The frame is drawn one pixel in from the right and bottom so it stays inside the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }

    const bool playing = table.isPlaying();
    const QPixmap board = pictures_.table(layout_.seatsPerTable, playing);
    if (!board.isNull()) painter.drawPixmap(kTablePictureInCell.translated(at), board);

    if (!playing && !table.password.isEmpty()) {
        const QPixmap lock = pictures_.lock();
        if (!lock.isNull()) painter.drawPixmap(LockRect(layout_).translated(at), lock);
    }

    // Seats go from last to first, so on overlap the lower seats' faces end up on top.
    for (int i = kSeatsPerTable - 1; i >= 0; --i) {
        const QRect& face = layout_.faces[size_t(i)];
        const int picture = FacePictureIndex(model_, table.seats[size_t(i)]);
        if (picture < 0 || face.isEmpty()) continue;
        const QPixmap pixmap = pictures_.face(picture);
        if (!pixmap.isNull()) painter.drawPixmap(face.translated(at), pixmap);
    }

    for (int i = 0; i < kSeatsPerTable; ++i) {
        const SeatRecord& seat = table.seats[size_t(i)];
        const QRect& hand = layout_.hands[size_t(i)];
        // A hand appears only for an occupied seat in the ready state.
        if (!seat.occupied() || seat.state != SeatState::kReady || hand.isEmpty()) continue;
        const QPixmap pixmap = pictures_.hand();
        if (!pixmap.isNull()) painter.drawPixmap(hand.translated(at), pixmap);
    }

    painter.setFont(font_);
    for (int i = 0; i < kSeatsPerTable; ++i) {
        const SeatRecord& seat = table.seats[size_t(i)];
        const QRect& name = layout_.names[size_t(i)];
        if (name.isEmpty()) continue;
        const std::optional<NameColour> colour = SeatNameColour(model_, seat);
        // A seat with no colour from SeatNameColour gets no name.
        if (!colour) continue;
        paintName(painter, name.translated(at), SeatNameText(model_, seat), *colour);
    }

    // Numbers count from 0 in the record, so table 0 shows as "- 1 -". The text sits 10 pixels
    // left of the cell's middle and 16 above its bottom, black first and then white one pixel up
    // and left.
    const QString number = QStringLiteral("- %1 -").arg(table.number + 1);
    const QPoint numberAt = at + QPoint(kCellSize / 2 - 10, kCellSize - 16);
    const QRect numberRect(numberAt, QSize(kCellSize, 16));
    painter.setPen(Qt::black);
    painter.drawText(numberRect, Qt::AlignLeft | Qt::AlignTop, number);
    painter.setPen(Qt::white);
    painter.drawText(numberRect.translated(-1, -1), Qt::AlignLeft | Qt::AlignTop, number);
}

void TableCellPainter::paintName(QPainter& painter, const QRect& rect, const QString& text,
                                 const NameColour& colour) {
    if (colour.multicolour) {
        paintMulticolour(painter, rect, text);
        return;
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.save();
    // The clip reaches one pixel up and left so the shifted top layer is not cut off.
    painter.setClipRect(rect.adjusted(-1, -1, 0, 0));
    painter.setPen(FromColorRef(colour.shadow));
    painter.drawText(rect, flags, text);
    painter.setPen(FromColorRef(colour.colour));
    painter.drawText(rect.translated(-1, -1), flags, text);
    painter.restore();
}

// Character by character: black first, then the character's colour one pixel to the left, on
// the line of the shifted rectangle; the next character starts after this one's width.
void TableCellPainter::paintMulticolour(QPainter& painter, const QRect& rect, const QString& text) {
    // Glyphs are placed by baseline, which is the top of the shifted line plus the font ascent.
    const QRect line = rect.translated(-1, -1);
    const QFontMetrics metrics(painter.font());
    const int baseline = line.top() + metrics.ascent();
    painter.save();
    // The left edge reaches two pixels out because the coloured layer sits one pixel left of the
    // already shifted line.
    painter.setClipRect(rect.adjusted(-2, -1, 0, 0));
    int x = line.left() + 1;
    int index = 0;
    // Grapheme boundaries keep combined characters together, and index counts these, so each
    // visible character takes the next colour.
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (chars.toNextBoundary() != -1) {
        const QString one = text.mid(from, chars.position() - from);
        from = chars.position();
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x, baseline), one);
        painter.setPen(FromColorRef(MulticolourAt(index++)));
        painter.drawText(QPoint(x - 1, baseline), one);
        x += metrics.horizontalAdvance(one);
    }
    painter.restore();
}

}  // namespace hall::room

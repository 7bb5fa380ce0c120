#include "hall/room/ui/table_cell_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "hall/room/logic/table_grid.h"
#include "hall/room/ui/table_pictures.h"

namespace hall::room {
namespace {

constexpr int kNamePixelSize = 12;  // the names fit their 13-pixel line
constexpr int kMaxKeptTexts = 8192;

QFont NameFont() {
    QFont font;
    font.setPixelSize(kNamePixelSize);
    return font;
}

}  // namespace

QRect LockRect(const TableLayout& layout) {
    const QRect& seat1 = layout.faces[1];
    return QRect(QPoint(seat1.left() - 40, seat1.top() + 10),
                 QPoint(seat1.left() - 30, seat1.top() + 21));
}

int FacePictureIndex(const RoomModel& model, const SeatRecord& seat) {
    if (!seat.occupied()) return -1;
    if (model.identity.kind == 5 && !model.ownIsStaff()) return 0;
    return seat.face.toInt() - 1;
}

TableCellPainter::TableCellPainter(const RoomModel& model, const TableLayout& layout,
                                   TablePictures& pictures)
    : model_(model), layout_(layout), pictures_(pictures), font_(NameFont()), metrics_(font_) {}

const QStaticText& TableCellPainter::laidOut(const QString& text, int width) {
    const QPair<QString, int> key(text, width);
    auto it = texts_.constFind(key);
    if (it != texts_.constEnd()) return *it;
    if (texts_.size() >= kMaxKeptTexts) texts_.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    if (width > 0) laid.setTextWidth(width);
    laid.prepare(QTransform(), font_);
    return *texts_.insert(key, laid);
}

void TableCellPainter::paint(QPainter& painter, const QRect& cell, const TableRecord& table,
                             bool framed) {
    if (IsMatchKind(model_.identity.kind)) return;
    const QPoint at = cell.topLeft();
    if (framed) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }

    const bool playing = table.isPlaying();
    const QPixmap board = pictures_.table(layout_.seatsPerTable, playing);
    if (!board.isNull()) painter.drawPixmap(kTablePictureInCell.translated(at), board);

    if (!playing && !table.password.isEmpty()) {
        const QPixmap lock = pictures_.lock();
        if (!lock.isNull()) painter.drawPixmap(LockRect(layout_).translated(at), lock);
    }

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
        if (!colour) continue;
        paintName(painter, name.translated(at), SeatNameText(model_, seat), *colour);
    }

    const QString number = QStringLiteral("- %1 -").arg(table.number + 1);
    const QPoint numberAt = at + QPoint(kCellSize / 2 - 10, kCellSize - 16);
    const QStaticText& numberText = laidOut(number, 0);
    painter.setPen(Qt::black);
    painter.drawStaticText(numberAt, numberText);
    painter.setPen(Qt::white);
    painter.drawStaticText(numberAt - QPoint(1, 1), numberText);
}

void TableCellPainter::paintName(QPainter& painter, const QRect& rect, const QString& text,
                                 const NameColour& colour) {
    if (colour.multicolour) {
        paintMulticolour(painter, rect, text);
        return;
    }
    const QStaticText& laid = laidOut(text, rect.width());
    painter.save();
    painter.setClipRect(rect.adjusted(-1, -1, 0, 0), Qt::IntersectClip);
    painter.setPen(FromColorRef(colour.shadow));
    painter.drawStaticText(rect.topLeft(), laid);
    painter.setPen(FromColorRef(colour.colour));
    painter.drawStaticText(rect.topLeft() - QPoint(1, 1), laid);
    painter.restore();
}

// Character by character: black first, then the character's colour one pixel to the left, on
// the line of the shifted rectangle; the next character starts after this one's width.
void TableCellPainter::paintMulticolour(QPainter& painter, const QRect& rect, const QString& text) {
    const QRect line = rect.translated(-1, -1);
    painter.save();
    painter.setClipRect(rect.adjusted(-2, -1, 0, 0), Qt::IntersectClip);
    int x = line.left() + 1;
    int index = 0;
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (chars.toNextBoundary() != -1) {
        const QString one = text.mid(from, chars.position() - from);
        from = chars.position();
        const QStaticText& laid = laidOut(one, 0);
        painter.setPen(Qt::black);
        painter.drawStaticText(QPoint(x, line.top()), laid);
        painter.setPen(FromColorRef(MulticolourAt(index++)));
        painter.drawStaticText(QPoint(x - 1, line.top()), laid);
        x += metrics_.horizontalAdvance(one);
    }
    painter.restore();
}

}  // namespace hall::room

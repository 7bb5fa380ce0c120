#pragma once
// Draws one table cell in layer order: the own table's frame, the table picture, the lock, the
// faces (seat 5 down to 0), the raised hands, the names (each over a one-pixel shadow) and the
// table number. Cells of match rooms draw nothing.
#include <QColor>
#include <QFont>
#include <QRect>

#include "hall/room/logic/name_colours.h"
#include "hall/room/logic/room_model.h"
#include "hall/room/logic/table_layout.h"

class QPainter;

namespace hall::room {

class TablePictures;

inline QColor FromColorRef(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The lock's place in a cell, left of seat 1's face.
QRect LockRect(const TableLayout& layout);

// The face picture a seat shows: face number - 1, or 0 for everybody in a room with automatic
// seating seen by a user who is not staff; -1 for a free seat.
int FacePictureIndex(const RoomModel& model, const SeatRecord& seat);

class TableCellPainter {
  public:
    TableCellPainter(const RoomModel& model, const TableLayout& layout, TablePictures& pictures);

    // Draws the cell of `table` whose top-left corner is at `cell.topLeft()` on the page.
    void paint(QPainter& painter, const QRect& cell, const TableRecord& table, bool framed);

  private:
    void paintName(QPainter& painter, const QRect& rect, const QString& text,
                   const NameColour& colour);
    void paintMulticolour(QPainter& painter, const QRect& rect, const QString& text);

    const RoomModel& model_;
    const TableLayout& layout_;
    TablePictures& pictures_;
    QFont font_;
};

}  // namespace hall::room

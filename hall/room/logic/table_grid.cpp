/*
 * Computes the geometry of the table grid. The constructor clamps its inputs and fixes the column
 * and row counts once. Every scroll change goes through setScroll, which keeps the position within
 * 0..maxScroll(). Cells are numbered row by row, and page points map to cells with the scroll
 * offset added.
 */
#include "hall/room/logic/table_grid.h"

#include <algorithm>

namespace hall::room {

TableGrid::TableGrid(int pageWidth, int pageHeight, int tableCount)
    : width_(std::max(0, pageWidth)),
      height_(std::max(0, pageHeight)),
      tableCount_(std::max(0, tableCount)) {
    // Example: width 700 gives 4 columns; any width below 150 still gives 1.
    columns_ = std::max(1, width_ / kCellSize);
    // Example: 10 tables in 4 columns give 3 rows.
    rows_ = tableCount_ / columns_ + 1;
}

// Example: 3 rows are 450 px; on a 400 px page the highest position is 50.
int TableGrid::maxScroll() const { return std::max(0, rows_ * kCellSize - height_); }

int TableGrid::setScroll(int position) {
    scroll_ = std::clamp(position, 0, maxScroll());
    return scroll_;
}

int TableGrid::step(ScrollStep how) {
    switch (how) {
        // Line and page steps both move one cell height.
        case ScrollStep::kLineUp:
        case ScrollStep::kPageUp:
            return setScroll(scroll_ - kCellSize);
        case ScrollStep::kLineDown:
        case ScrollStep::kPageDown:
            return setScroll(scroll_ + kCellSize);
        case ScrollStep::kTop:
            return setScroll(0);
        case ScrollStep::kBottom:
            // Passes the full grid height and lets the clamp bring it down to maxScroll().
            return setScroll(rows_ * kCellSize);
    }
    return scroll_;
}

void TableGrid::scrollToRowOf(int table) { setScroll(rowOf(std::max(0, table)) * kCellSize); }

void TableGrid::scrollIntoView(int table) {
    const int top = rowOf(std::max(0, table)) * kCellSize;
    // Example: page height 400, scroll 0, a cell whose top is at 300 ends at 450 > 400, so scroll
    // becomes 50.
    if (top < scroll_)
        setScroll(top);
    else if (top + kCellSize > scroll_ + height_)
        setScroll(top + kCellSize - height_);
}

QRect TableGrid::cellRect(int table) const {
    return QRect(columnOf(table) * kCellSize, rowOf(table) * kCellSize - scroll_, kCellSize,
                 kCellSize);
}

bool TableGrid::cellVisible(int table) const {
    return table >= 0 && table < tableCount_ &&
           cellRect(table).intersects(QRect(0, 0, width_, height_));
}

int TableGrid::tableAt(const QPoint& pagePoint) const {
    if (pagePoint.x() < 0 || pagePoint.y() < 0 || pagePoint.x() >= columns_ * kCellSize) return -1;
    // Example: 4 columns, scroll 150, point (310, 20): row (20 + 150) / 150 = 1, so table 1 * 4 +
    // 310 / 150 = 6.
    const int table = (pagePoint.y() + scroll_) / kCellSize * columns_ + pagePoint.x() / kCellSize;
    return table < tableCount_ ? table : -1;
}

int TableGrid::firstVisibleTable() const {
    return std::min(tableCount_, scroll_ / kCellSize * columns_);
}

int TableGrid::lastVisibleTable() const {
    // A zero-height page returns first - 1, so first > last.
    if (height_ == 0) return firstVisibleTable() - 1;
    const int lastRow = (scroll_ + height_ - 1) / kCellSize;
    return std::min(tableCount_ - 1, (lastRow + 1) * columns_ - 1);
}

}  // namespace hall::room

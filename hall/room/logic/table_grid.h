#pragma once
// The room page's grid of 150 x 150 table cells: columns from the page width, rows from the
// table count, the vertical scroll position in 150-pixel steps and where each cell lands on the
// page. QtCore only.
#include <QRect>

namespace hall::room {

inline constexpr int kCellSize = 150;
// Where the ready button sits in the own table's cell: (55, 130) to (95, 150).
inline constexpr QRect kReadyButtonInCell{55, 130, 40, 20};
// The table picture's place in a cell: (9, 3) to (141, 135).
inline constexpr QRect kTablePictureInCell{9, 3, 132, 132};

enum class ScrollStep { kLineUp, kLineDown, kPageUp, kPageDown, kTop, kBottom };

class TableGrid {
  public:
    TableGrid() = default;
    // columns = width / 150 (at least 1), rows = tableCount / columns + 1.
    TableGrid(int pageWidth, int pageHeight, int tableCount);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int tableCount() const { return tableCount_; }
    int scroll() const { return scroll_; }
    // The highest scroll position: the grid's height less the page's, never below 0.
    int maxScroll() const;
    // Sets the position, kept within 0 .. maxScroll(); returns the position taken.
    int setScroll(int position);
    int step(ScrollStep how);
    // Scrolls so that the row of `table` is at the top (as far as the range allows).
    void scrollToRowOf(int table);
    // Scrolls as little as possible so that the whole cell of `table` is on the page.
    void scrollIntoView(int table);

    int rowOf(int table) const { return table / columns_; }
    int columnOf(int table) const { return table % columns_; }
    // The cell of `table` in page coordinates (scroll applied).
    QRect cellRect(int table) const;
    // A cell is drawn when any part of it is on the page.
    bool cellVisible(int table) const;
    // The table whose cell holds `pagePoint`, -1 when none.
    int tableAt(const QPoint& pagePoint) const;
    // First and last table with a visible cell; first > last when none.
    int firstVisibleTable() const;
    int lastVisibleTable() const;

  private:
    int width_ = 0, height_ = 0, tableCount_ = 0;
    int columns_ = 1, rows_ = 1;
    int scroll_ = 0;
};

}  // namespace hall::room

#include "hall/room/logic/table_grid.h"

#include <gtest/gtest.h>

namespace hall::room {
namespace {

TEST(TableGrid, ColumnsAndRowsFromWidthAndCount) {
    struct Case {
        int width, tables, columns, rows;
    } cases[] = {{0, 50, 1, 51},   {149, 50, 1, 51},   {150, 50, 1, 51}, {450, 50, 3, 17},
                 {599, 50, 3, 17}, {600, 500, 4, 126}, {600, 0, 4, 1}};
    for (const Case& c : cases) {
        const TableGrid grid(c.width, 400, c.tables);
        EXPECT_EQ(grid.columns(), c.columns) << c.width;
        EXPECT_EQ(grid.rows(), c.rows) << c.width << " " << c.tables;
    }
}

TEST(TableGrid, CellsHitsAndScrollSteps) {
    TableGrid grid(460, 400, 50);  // 3 columns, 17 rows, 2550 high
    EXPECT_EQ(grid.cellRect(4), QRect(150, 150, 150, 150));
    EXPECT_EQ(grid.tableAt(QPoint(151, 299)), 4);
    EXPECT_EQ(grid.tableAt(QPoint(455, 10)), -1);  // right of the last column
    EXPECT_EQ(grid.maxScroll(), 2550 - 400);

    EXPECT_EQ(grid.step(ScrollStep::kLineUp), 0);
    EXPECT_EQ(grid.step(ScrollStep::kPageDown), 150);
    EXPECT_EQ(grid.cellRect(4), QRect(150, 0, 150, 150));
    EXPECT_EQ(grid.tableAt(QPoint(151, 10)), 4);
    EXPECT_EQ(grid.firstVisibleTable(), 3);
    EXPECT_EQ(grid.lastVisibleTable(), 11);  // rows 1 to 3 show (400 pixels from 150)
    EXPECT_EQ(grid.step(ScrollStep::kBottom), 2150);
    EXPECT_EQ(grid.lastVisibleTable(), 49);
    EXPECT_EQ(grid.tableAt(QPoint(310, 390)), -1);  // the empty end of the last row
    EXPECT_EQ(grid.step(ScrollStep::kTop), 0);

    grid.scrollToRowOf(30);  // row 10
    EXPECT_EQ(grid.scroll(), 1500);
    grid.scrollIntoView(2);
    EXPECT_EQ(grid.scroll(), 0);
    grid.scrollIntoView(9);  // row 3 ends at 600: its bottom at the page's bottom
    EXPECT_EQ(grid.scroll(), 200);
}

// A cell partly on the page is drawn even when neither of its corners is on it.
TEST(TableGrid, PartlyVisibleCellsCount) {
    TableGrid grid(300, 100, 10);
    grid.setScroll(25);
    EXPECT_TRUE(grid.cellVisible(0));
    EXPECT_FALSE(grid.cellVisible(2));
}

}  // namespace
}  // namespace hall::room

/*
 * Checks how LayoutSeatCount picks the number of laid-out seats for a game and how LoadLayout
 * reads the tablepos.ini section named by that number. The section is read into per-seat
 * rectangles: faces 32×32, names 60×13 and hands 12×18, each placed at its left/top keys. seatAt
 * then hit-tests a point against the faces of the laid-out seats only. The LayoutFile fixture
 * writes each case's ini text into a temporary folder first.
 */
#include "hall/room/logic/table_layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace hall::room {
namespace {

TEST(TableLayout, SeatCountFollowsTheGamesSeats) {
    // 1 seat is laid out as 4, 2 to 6 stay as they are, and 7 or more, 0 and negatives all fall
    // back to 6.
    const std::pair<int, int> cases[] = {{1, 4}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                                         {6, 6}, {7, 6}, {0, 6}, {-2, 6}};
    for (auto [seats, laidOut] : cases) EXPECT_EQ(LayoutSeatCount(seats), laidOut) << seats;
}

class LayoutFile : public ::testing::Test {
  protected:
    // Writes the bytes unchanged, so each test chooses its own line endings (CRLF or LF).
    QString write(const QByteArray& text) {
        const QString path = dir_.filePath("tablepos.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir dir_;
};

// [1] gives four seats; the lookup is by exact section, keys without regard to case, the first
// of a repeated key counts, a missing key reads 0 and seats past the layout stay empty.
TEST_F(LayoutFile, OneSeatGameReadsFourSeatsOfItsOwnSection) {
    // [11] comes first, so a prefix match on "[1" would read 99. RCPOSLEFT0=77 repeats rcPosleft0
    // in another case, and the first value (10) wins. "rcPosleft1 = 110 " checks that spaces
    // around keys and values are trimmed.
    const QString path = write(
        "[11]\r\nrcPosleft0=99\r\n"
        "[1]\r\n"
        "rcPosleft0=10\r\nrcPostop0=20\r\nRCPOSLEFT0=77\r\n"
        "rcTextleft0=5\r\nrcTexttop0=55\r\nrcHandleft0=44\r\nrcHandtop0=9\r\n"
        "rcPosleft1 = 110 \r\nrcPostop1=30\r\n"
        "rcPosleft2=60\r\nrcPostop2=90\r\n"
        "rcPosleft3=4\r\n"
        "rcPosleft4=120\r\nrcPostop4=120\r\n"
        "[2]\r\nrcPosleft0=1\r\n");
    const TableLayout layout = LoadLayout(path, 1);
    EXPECT_EQ(layout.seatCount, 4);
    // The face is 32×32 at (rcPosleft0, rcPostop0) = (10, 20).
    EXPECT_EQ(layout.faces[0], QRect(10, 20, 32, 32));
    EXPECT_EQ(layout.names[0], QRect(5, 55, 60, 13));
    EXPECT_EQ(layout.hands[0], QRect(44, 9, 12, 18));
    EXPECT_EQ(layout.faces[1], QRect(110, 30, 32, 32));
    EXPECT_EQ(layout.faces[2], QRect(60, 90, 32, 32));
    EXPECT_EQ(layout.faces[3], QRect(4, 0, 32, 32));  // rcPostop3 missing
    EXPECT_EQ(layout.hands[3], QRect(0, 0, 12, 18));
    // rcPosleft4/rcPostop4 are in the file, but LayoutSeatCount(1) is 4, so seat 4 gets an empty
    // rect.
    EXPECT_TRUE(layout.faces[4].isEmpty());  // defined, but past the four seats
    // (130, 130) would fall inside seat 4's face at (120, 120), but seat 4 is not laid out, so no
    // seat is hit.
    EXPECT_EQ(layout.seatAt(QPoint(130, 130)), -1);
    // Face 2 spans x 60..91 and y 90..121, so (61, 91) hits seat 2.
    EXPECT_EQ(layout.seatAt(QPoint(61, 91)), 2);
}

TEST_F(LayoutFile, TwoSeatGameIgnoresClicksOnFurtherPositions) {
    const QString path = write(
        "[2]\nrcPosleft0=0\nrcPostop0=0\nrcPosleft1=100\nrcPostop1=0\n"
        "rcPosleft2=0\nrcPostop2=100\nrcPosleft3=100\nrcPostop3=100\n");
    // The section also places seats 2 and 3, but a 2-seat game lays out only two, so clicks on
    // them return -1.
    const TableLayout layout = LoadLayout(path, 2);
    EXPECT_EQ(layout.seatAt(QPoint(5, 5)), 0);
    // Seat 1's face spans x 100..131, so x 131 is its last inside column.
    EXPECT_EQ(layout.seatAt(QPoint(131, 31)), 1);
    EXPECT_EQ(layout.seatAt(QPoint(132, 5)), -1);  // right edge is outside
    EXPECT_EQ(layout.seatAt(QPoint(5, 105)), -1);
    EXPECT_EQ(layout.seatAt(QPoint(105, 105)), -1);
}

TEST_F(LayoutFile, MissingFileReadsZeros) {
    // The seat count still follows LayoutSeatCount(6) = 6, and every face sits at (0, 0) with the
    // default 32×32 size.
    const TableLayout layout = LoadLayout(dir_.filePath("absent.ini"), 6);
    EXPECT_EQ(layout.seatCount, 6);
    for (const QRect& face : layout.faces) EXPECT_EQ(face, QRect(0, 0, 32, 32));
}

}  // namespace
}  // namespace hall::room

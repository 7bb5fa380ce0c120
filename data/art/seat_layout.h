#pragma once
// Where faces, names and raised hands go in a 150 x 150 table cell, per seat count. The same
// table feeds tablepos.ini and the table pictures, so chairs sit under the faces.
#include <QPoint>
#include <QString>
#include <vector>

namespace art {

inline constexpr int kCellSize = 150;
inline constexpr QPoint kTablePictureOrigin{9, 3};  // where the cell draws its 132 x 132 picture
inline constexpr int kTablePictureSize = 132;
inline constexpr int kFaceSize = 32;

struct SeatSpot {
    QPoint face;  // top-left of the 32 x 32 face
    QPoint name;  // top-left of the 60 x 13 name
    QPoint hand;  // top-left of the 12 x 18 raised hand
};

// Spots in cell coordinates for tables of `seats` (1 to 6). A one-seat game reads four spots;
// seat 1 is always on the right, where the lock is drawn relative to it.
std::vector<SeatSpot> SeatLayout(int seats);

// tablepos.ini with sections [1] to [6].
QString TablePosIni();

}  // namespace art

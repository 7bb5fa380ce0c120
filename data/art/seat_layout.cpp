/*
 * Computes where each seat's face, name and raised hand go in a table cell for a given seat count,
 * and writes those same spots out as tablepos.ini text. Spot derives the name and hand from a face
 * position, SeatLayout lists the faces per seat count, and TablePosIni walks seat counts 1 to 6
 * through SeatLayout.
 */
#include "data/art/seat_layout.h"

#include <algorithm>

namespace art {
namespace {

// Names sit under their faces, centred; hands beside the face on the table's side.
SeatSpot Spot(int faceX, int faceY) {
    const int centreX = kCellSize / 2;
    // Centres the 60-wide name under the face and keeps it in the cell: face x 4 gives -10,
    // clamped to 0; face x 114 gives 100, clamped to 90.
    int nameX = std::clamp(faceX + kFaceSize / 2 - 30, 0, kCellSize - 60);
    // A face whose centre is at or left of the cell centre gets its hand on its right, toward the
    // table, and others on their left: face x 6 gives hand x 40, face x 112 gives 98.
    int handX = faceX + kFaceSize / 2 <= centreX ? faceX + kFaceSize + 2 : faceX - 14;
    return {{faceX, faceY}, {nameX, faceY + kFaceSize + 1}, {handX, faceY + 7}};
}

}  // namespace

std::vector<SeatSpot> SeatLayout(int seats) {
    switch (seats) {
        case 2:  // face to face across the board
            return {Spot(6, 46), Spot(112, 46)};
        case 3:  // top, lower right, lower left
            return {Spot(59, 4), Spot(108, 76), Spot(10, 76)};
        case 5:
            return {Spot(59, 2), Spot(112, 30), Spot(96, 82), Spot(22, 82), Spot(6, 30)};
        case 6:
            return {Spot(59, 2),  Spot(112, 22), Spot(112, 70),
                    Spot(59, 88), Spot(6, 70),   Spot(6, 22)};
        // Any count other than 2, 3, 5 or 6, even one outside 1 to 6, gets these four spots.
        default:  // 1 and 4: top, right, bottom, left
            return {Spot(59, 2), Spot(114, 44), Spot(59, 86), Spot(4, 44)};
    }
}

QString TablePosIni() {
    QString out;
    for (int seats = 1; seats <= 6; ++seats) {
        out += QStringLiteral("[%1]\r\n").arg(seats);
        const auto spots = SeatLayout(seats);
        for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
            const SeatSpot& s = spots[i];
            // Key numbers restart at 0 in every section.
            out += QStringLiteral("rcPosleft%1=%2\r\nrcPostop%1=%3\r\n")
                       .arg(i)
                       .arg(s.face.x())
                       .arg(s.face.y());
            out += QStringLiteral("rcTextleft%1=%2\r\nrcTexttop%1=%3\r\n")
                       .arg(i)
                       .arg(s.name.x())
                       .arg(s.name.y());
            out += QStringLiteral("rcHandleft%1=%2\r\nrcHandtop%1=%3\r\n")
                       .arg(i)
                       .arg(s.hand.x())
                       .arg(s.hand.y());
        }
        // A blank CRLF line ends the section.
        out += QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace art

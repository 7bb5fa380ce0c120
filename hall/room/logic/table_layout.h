#pragma once
// Where a table cell shows each seat's face, name and raised hand, read from tablepos.ini: one
// section per seats-per-table value ([4] for four-seat games), keys rcPosleft<i>, rcPostop<i>,
// rcTextleft<i>, rcTexttop<i>, rcHandleft<i>, rcHandtop<i> in cell pixels. QtCore only.
#include <QRect>
#include <QString>
#include <array>

#include "hall/room/logic/room_model.h"

namespace hall::room {

inline constexpr int kFaceSize = 32;
inline constexpr int kNameWidth = 60, kNameHeight = 13;
inline constexpr int kHandWidth = 12, kHandHeight = 18;

// Seats a cell lays out for a game of `seatsPerTable`: 4 for one seat, 2 to 4 as they are, 5 for
// five, 6 for everything else (0 and negative too).
int LayoutSeatCount(int seatsPerTable);

struct TableLayout {
    int seatsPerTable = 0;  // the game's value
    int seatCount = 6;      // LayoutSeatCount(seatsPerTable)
    // In cell coordinates. Seats from seatCount on stay empty rectangles: never hit, never drawn.
    std::array<QRect, kSeatsPerTable> faces{}, names{}, hands{};

    // Seats a click may hit: only 0 and 1 for a two-seat game.
    int clickableSeats() const { return seatsPerTable == 2 ? 2 : seatCount; }
    // The first clickable seat whose face contains `cellPoint`; -1 when none.
    int seatAt(const QPoint& cellPoint) const;
};

// Reads the section of `seatsPerTable` from the layout file. A missing file, section or key
// reads as 0 (Windows profile rules: names without regard to case, the first key counts,
// leading digits of a value).
TableLayout LoadLayout(const QString& tablePosPath, int seatsPerTable);

}  // namespace hall::room

#pragma once
// The names under the faces of a table: which text a seat shows and in which colour. Colours are
// COLORREF values (0x00BBGGRR), the way the room's colours are written down. QtCore only.
#include <QString>
#include <cstdint>
#include <optional>

#include "hall/room/logic/room_model.h"

namespace hall::room {

using ColorRef = uint32_t;

inline constexpr ColorRef kNameShadow = 0x000000;
inline constexpr ColorRef kFriendName = 0x0000FF;
inline constexpr ColorRef kBlackListedName = 0x717171;

struct NameColour {
    ColorRef colour = 0xFFFFFF;
    bool multicolour = false;  // each character in the colour of MulticolourAt(its index)
    ColorRef shadow = kNameShadow;
};

// The text under a seat: the nickname, or the own name when the nickname is empty; empty for a
// free seat.
QString SeatNameText(const RoomModel& model, const SeatRecord& seat);

// The colour of the name of `seat`; nullopt when no name is drawn (a free seat, or a room with
// automatic seating seen by a user who is not staff). The own seat is the one holding the own
// user number.
std::optional<NameColour> SeatNameColour(const RoomModel& model, const SeatRecord& seat);

// The colour of character `index` of a multicolour name (the cycle of four).
ColorRef MulticolourAt(int index);

}  // namespace hall::room

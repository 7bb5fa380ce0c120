#pragma once
// A room model to test the table rules on: `tables` free tables of one room, the own user
// standing, and helpers that seat users.
#include "hall/room/logic/room_model.h"

namespace hall::room::testing {

inline constexpr int32_t kOwnNumber = 12345;
inline constexpr int32_t kStaffNumber = 700003;

// The model is not movable (it holds the user map's lock), so it is filled in place.
inline void OpenRoom(RoomModel& model, int kind = 0, int tables = 50,
                     int32_t ownNumber = kOwnNumber) {
    model.own.number = ownNumber;
    model.own.name = QStringLiteral("自己");
    model.own.nickname = QStringLiteral("自己");
    model.own.silver = 1000;
    RoomIdentity room;
    room.server = 1;
    room.room = 2;
    room.game = 7;
    room.kind = kind;
    room.tableCount = tables;
    model.open(room);
}

inline void Seat(RoomModel& model, int table, int seat, int32_t user, int32_t state, int face = 1,
                 uint8_t vip = 0) {
    SeatRecord& s = model.tables[size_t(table)].seats[size_t(seat)];
    s.occupant = QString::number(user);
    s.nickname = QStringLiteral("P%1").arg(user);
    s.face = QString::number(face);
    s.state = state;
    s.vip = vip;
}

}  // namespace hall::room::testing

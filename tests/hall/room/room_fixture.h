#pragma once
// A small room for the user list tests: the own user and a few others.
#include "hall/room/logic/room_model.h"

namespace hall::room::test {

inline RoomUser MakeUser(int32_t number, const QString& name, int vip = 0, int silver = 0,
                         int status = 1) {
    RoomUser user;
    user.number = number;
    user.name = name;
    user.vip = uint8_t(vip);
    user.silver = silver;
    user.status = status;
    user.levelTitle = QStringLiteral("新手");
    return user;
}

inline void OpenRoom(RoomModel& room, int kind, const QString& ownName = QStringLiteral("自己"),
                     int ownVip = 0) {
    RoomIdentity identity;
    identity.kind = kind;
    identity.tableCount = 10;
    room.open(identity);
    room.own.number = 100;
    room.own.name = ownName;
    room.own.vip = uint8_t(ownVip);
    room.own.status = 1;
}

}  // namespace hall::room::test

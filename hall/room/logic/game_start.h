#pragma once
// The room's game start: which program and with which comma-joined parameter string, built from
// the game list, the room and the own seat. The tenth field is the seat's game value, the
// ticket the game server checks when the program joins.
#include <QString>
#include <cstdint>

#include "formats/gamelist_format.h"
#include "hall/lobby/logic/program_rules.h"

namespace hall::room {

struct RoomGameStart {
    int32_t game = 0, server = 0, room = 0, roomKind = 0;
    int32_t table = 0, seat = 0;
    int32_t gameValue = 0;  // the own seat's
    int32_t userNumber = 0;
    QString nickname;
    int32_t face = 0;
    int chatPort = 0;
};

// A missing server entry gives the error text; a missing game or room record gives nothing to
// start (the list and the room disagree; nothing sensible can be started).
lobby::GameLaunchPlan PlanRoomGameStart(const gamelist::GameList& list, const RoomGameStart& start,
                                        const QString& currentFolder);

}  // namespace hall::room

/*
 * Turns a room seat into a game launch plan. The server entry is found by game and server, the
 * game entry by id, and the room entry by game, server and room, with a fallback that ignores the
 * game id. A missing server gives the error text, and a missing game or room gives an empty plan.
 * Otherwise eleven comma-joined fields, or twelve for game kinds 1 and 12, go with the game's
 * program file.
 */
#include "hall/room/logic/game_start.h"

#include <QStringList>

#include "hall/room/logic/room_texts.h"

namespace hall::room {

lobby::GameLaunchPlan PlanRoomGameStart(const gamelist::GameList& list, const RoomGameStart& s,
                                        const QString& currentFolder) {
    lobby::GameLaunchPlan plan;
    const gamelist::ServerEntry* server = nullptr;
    for (const auto& entry : list.servers) {
        if (entry.gameId == s.game && entry.serverId == s.server) {
            server = &entry;
            break;
        }
    }
    if (!server) {
        plan.error = texts::NoGameServer(s.server, s.game);
        return plan;
    }
    const gamelist::GameEntry* game = nullptr;
    for (const auto& entry : list.games) {
        if (entry.id == s.game) {
            game = &entry;
            break;
        }
    }
    const gamelist::RoomEntry* room = nullptr;
    for (const auto& entry : list.rooms) {
        if (entry.gameId == s.game && entry.serverId == s.server && entry.roomId == s.room) {
            room = &entry;
            break;
        }
    }
    if (!room) {  // a list whose rooms carry no game id
        for (const auto& entry : list.rooms) {
            if (entry.serverId == s.server && entry.roomId == s.room) {
                room = &entry;
                break;
            }
        }
    }
    if (!game || !room) return plan;

    // The room field is relative to the server's room base: room 105 on a server with base 100
    // gives 5.
    QStringList fields{
        QString::fromStdString(server->ip),
        QString::number(server->port),
        QString::number(s.userNumber),
        s.nickname,
        QString::number(s.face),
        QString::number(s.room - server->roomBase),
        QString::number(s.table),
        QString::number(s.seat),
        QString::number(room->roomParameter),
        QString::number(s.gameValue),
        QString::number(s.chatPort),
    };
    // The room kind is added as a twelfth field only for these two game kinds.
    if (game->gameKind == 1 || game->gameKind == 12) fields << QString::number(s.roomKind);
    plan.launch =
        lobby::GameLaunch{lobby::GameProgramFile(currentFolder, *game), fields.join(u',')};
    return plan;
}

}  // namespace hall::room

/*
 * Maps the game-server login request, its reply and the heartbeat between named structs and their
 * catalogue layouts. Each FromLayout reverses its ToLayout field for field and is chosen by the
 * body type it takes.
 */
#include "net/messages/game_server_login.h"

namespace net::game_login {

GameServerLoginRequest ToLayout(const Request& request) {
    GameServerLoginRequest layout;
    layout.userNumber = request.userNumber;
    layout.clientKind = request.clientKind;
    layout.accountName = request.accountName;
    layout.password = request.password;
    return layout;
}

Request FromLayout(const ServerAuthBody& layout) {
    return {layout.userNumber, layout.clientKind, layout.accountName, layout.password};
}

GameServerLoginReply ToLayout(const Reply& reply) {
    GameServerLoginReply layout;
    // The reply uses three slots of the user-record body, b2 the result, t9 the game version, t5
    // the notice; the rest keep their defaults.
    layout.b2 = reply.result;
    layout.t9 = reply.gameVersion;
    layout.t5 = reply.notice;
    return layout;
}

Reply FromLayout(const UserRecordBody& layout) { return {layout.b2, layout.t9, layout.t5}; }

Heartbeat ToLayout(const HeartbeatValues& beat) {
    Heartbeat layout;
    layout.userNumber = beat.userNumber;
    layout.first = beat.location;
    // location is the value Location builds, so server 3 room 12 gives 3012.
    layout.second = beat.gamePort;
    return layout;
}

HeartbeatValues FromLayout(const TwoIntBody& layout) {
    return {layout.userNumber, layout.first, layout.second};
}

}  // namespace net::game_login

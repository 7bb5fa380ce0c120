#pragma once
// Logging in on a game server: GameServerLoginRequest (136) -> GameServerLoginReply (137), and
// the Heartbeat (82) that keeps a game link alive, with named fields.
#include <cstdint>
#include <string>

#include "net/message_catalogue.h"
#include "net/messages/login.h"

namespace net::game_login {

struct Request {
    int32_t userNumber = 0;  // header: the number the login reply gave
    uint8_t clientKind = 0;
    std::string accountName;  // GBK, trimmed
    std::string password;     // GBK, as typed
};
GameServerLoginRequest ToLayout(const Request& request);
Request FromLayout(const ServerAuthBody& layout);

struct Reply {
    uint8_t result = login::kMalformed;  // login::Result; 11 shows the weak-password notice
    std::string gameVersion;             // "a,b,c,d"; empty when the server names none
    std::string notice;                  // t5: the weak-password text that goes with 11
};
GameServerLoginReply ToLayout(const Reply& reply);
Reply FromLayout(const UserRecordBody& layout);

// Where the user is: server number x 1000 + room number, and the game link's port.
struct HeartbeatValues {
    int32_t userNumber = 0;  // header
    int32_t location = 0;
    int32_t gamePort = 0;
};
constexpr int32_t Location(int32_t server, int32_t room) { return server * 1000 + room; }
Heartbeat ToLayout(const HeartbeatValues& beat);
HeartbeatValues FromLayout(const TwoIntBody& layout);

}  // namespace net::game_login

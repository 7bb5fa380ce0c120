#pragma once
// Entering and leaving a room on a game server, with named fields: EnterRoomRequest (31) ->
// EnterRoomReply (69), the RoomCountUpdate (68) every lobby of the server receives when a user
// enters or leaves a room, the GameStartMessage (64) and the LeaveRoomNotice (41).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/message_catalogue.h"

namespace net::room_entry {

struct Request {
    int32_t userNumber = 0;  // header
    int32_t gender = 0;      // the login reply's b1
    int32_t server = 0;
    int32_t room = 0;
    int32_t face = 0;
    std::string accountName;  // GBK
    std::string password;     // GBK, as typed
};
EnterRoomRequest ToLayout(const Request& request);
Request FromLayout(const SevenIntTwoTextBody& layout);

// The reply text: "1" when the user is in, else a message, optionally followed by "#" and a
// web address (or "NULL").
inline constexpr std::string_view kEntered = "1";
struct Reply {
    std::string text;  // GBK
    bool entered() const { return text == kEntered; }
    // The message and the address of a refusal; the address is "NULL" when none is given.
    std::string message() const;
    std::string link() const;
};
EnterRoomReply ToLayout(const Reply& reply);
Reply FromLayout(const TwoIntTextBody& layout);
// A refusal text: message "#" link.
Reply Refusal(std::string_view message, std::string_view link = "NULL");

struct CountUpdate {
    int32_t server = 0;
    int32_t room = 0;
    int32_t total = 0;       // everyone in a room of the centre: the tree root's count
    int32_t roomCount = 0;   // the room's count after the change
    int32_t userNumber = 0;  // the user who entered or left
    bool left = false;
    bool operator==(const CountUpdate&) const = default;
};
RoomCountUpdate ToLayout(const CountUpdate& update);
CountUpdate FromLayout(const SixIntBody& layout);

// The game at a table starts: the hall starts the game program for (table, seat) when server
// is its current server.
struct GameStart {
    int32_t table = 0;
    int32_t seat = 0;
    int32_t server = 0;
    int32_t room = 0;
    int32_t userNumber = 0;  // also written as decimal text 1
    std::string nickname;    // GBK, text 2
    bool operator==(const GameStart&) const = default;
};
GameStartMessage ToLayout(const GameStart& start);
GameStart FromLayout(const GeneralBody& layout);

// 122: the user's stored settings: three flags (int7, int8, int9) and one text (text 0).
// Both 122 and 64 use GeneralBody, hence the named reader.
struct StoredSettings {
    std::array<int32_t, 3> flags{};
    std::string text;  // GBK
};
inline constexpr int kFirstSettingsFlag = 7;
Msg122 ToLayout(const StoredSettings& settings);
StoredSettings SettingsFromLayout(const GeneralBody& layout);

// 138 then 135: ask for the online counts once the tree is built (value 0).
AskCountsFirst AskCountsFirstRequest(int32_t userNumber);
AskCounts AskCountsRequest(int32_t userNumber);

// The user leaves the room (and the lobby goes back to the game list).
LeaveRoomNotice MakeLeaveNotice(int32_t userNumber);
inline int32_t LeavingUser(const IntBody& layout) { return layout.value; }

}  // namespace net::room_entry

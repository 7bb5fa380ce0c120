#pragma once
// Entering and leaving a room on a game server, with named fields: EnterRoom (31) ->
// EnterRoomResult (69), the room count update (68), the user's stored settings (122), the
// start of a table's game (64), leaving (41) and the count requests (138, 135).
// Ints are named in wire order.
#include <array>
#include <cstdint>
#include <string>

#include "net/message_catalogue.h"

namespace net::room_entry {

// 31: ask to enter a room of the game server the link is logged in on.
struct EnterRequest {
    int32_t userNumber = 0;   // header
    int32_t gender = 0;       // int0: the login reply's gender byte
    int32_t server = 0;       // int2 (int1 is always 1)
    int32_t room = 0;         // int3 (int4, int5 are 0)
    int32_t face = 0;         // int6
    std::string accountName;  // GBK
    std::string password;     // GBK
};
inline constexpr int32_t kEnterRequestMarker = 1;  // int1
Msg31 ToLayout(const EnterRequest& request);
EnterRequest FromLayout(const SevenIntTwoTextBody& layout);

// 69: "1" on entry; otherwise a message, optionally followed by '#' and a web address or
// "NULL". The two ints are carried along unread.
struct EnterResult {
    int32_t first = 0;
    int32_t second = 0;
    std::string text;  // GBK
};
inline constexpr char kEntered[] = "1";
Msg69 ToLayout(const EnterResult& result);
EnterResult FromLayout(const TwoIntTextBody& layout);

// 68: one room's online count changed (a user entered or left it).
struct RoomCountUpdate {
    int32_t server = 0;      // int0
    int32_t room = 0;        // int1
    int32_t total = 0;       // int2: everyone online, the root's count
    int32_t roomCount = 0;   // int3
    int32_t userNumber = 0;  // int4: the user who moved
    int32_t userLeft = 0;    // int5: non-zero when that user left
};
Msg68 ToLayout(const RoomCountUpdate& update);
RoomCountUpdate FromLayout(const SixIntBody& layout);

// 122: the user's stored settings: three flags (int7, int8, int9) and one text (text 0).
// Both 122 and 64 use GeneralBody, hence the named readers.
struct StoredSettings {
    std::array<int32_t, 3> flags{};
    std::string text;  // GBK
};
inline constexpr int kFirstSettingsFlag = 7;
Msg122 ToLayout(const StoredSettings& settings);
StoredSettings SettingsFromLayout(const GeneralBody& layout);

// 64: the server starts a table's game.
struct GameStartOrder {
    int32_t table = 0;   // int0
    int32_t seat = 0;    // int1
    int32_t server = 0;  // int2
    int32_t room = 0;    // int3: the server's room number
};
Msg64 ToLayout(const GameStartOrder& start);
GameStartOrder StartFromLayout(const GeneralBody& layout);

// 41: the user leaves the game server's rooms for the lobby (value = the user number).
Msg41 LeaveRequest(int32_t userNumber);
// 138 then 135: ask for the online counts once the tree is built (value 0).
AskCountsFirst AskCountsFirstRequest(int32_t userNumber);
AskCounts AskCountsRequest(int32_t userNumber);

}  // namespace net::room_entry

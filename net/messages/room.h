#pragma once
// The messages of a room on the game link, with named fields: the room's requests (enter 25,
// state 42, seat 39, stand 28, ready 29, automatic seat 74, settings 119/121, lists 123..131,
// kick 140) and what the server tells the room (entered 54, users 55, seat events 58..76,
// seat reply 67, passwords 43, gangs 78, figures 101, lists 133/134, notices 75/141, settings
// 120/122, user events 199). The hall, the centre and the virtual players all use these.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/message_catalogue.h"

namespace net::room {

// A seat or user state. A user-list status of 0 reads like kFree, 5 like kPlaying.
enum SeatState : int32_t { kFree = 1, kSeated = 2, kReady = 3, kPlaying = 4 };

inline constexpr int kSeatsPerTable = 6;
// Seat 99 in a leave-table event (71): the whole table.
inline constexpr int32_t kWholeTable = 99;

// ---- Requests of the room page ----

// 25 (enter the room page) and 42 (send me the room's users and tables; the header's user
// number carries the room's table count).
struct RoomPair {
    int32_t server = 0;
    int32_t room = 0;
    bool operator==(const RoomPair&) const = default;
};
Msg25 OpenRoomRequest(int32_t userNumber, RoomPair pair);
Msg42 RoomStateRequest(int32_t tableCount, RoomPair pair);
RoomPair PairFrom(const TwoIntBody& layout);

// 28 stand up, 29 ready, 74 automatic seating (SevenIntTextBody).
struct SeatAction {
    int32_t userNumber = 0;  // int1
    int32_t server = 0;      // int3
    int32_t room = 0;        // int4
    int32_t table = 0;       // int5 (ready: the own table; else 0)
    int32_t seat = 0;        // int6
    int32_t face = 0;        // int7
    std::string name;        // text (GBK)
    bool operator==(const SeatAction&) const = default;
};
Msg28 ToStandUp(const SeatAction& action);
Msg29 ToReady(const SeatAction& action);
Msg74 ToAutoSeat(const SeatAction& action);
SeatAction SeatActionFrom(const SevenIntTextBody& layout);

// 39 sit down (WideIntTextBody).
struct SitRequest {
    int32_t userNumber = 0;                       // int1
    int32_t server = 0;                           // int3
    int32_t room = 0;                             // int4
    int32_t table = 0;                            // int5
    int32_t seat = 0;                             // int6
    int32_t face = 0;                             // int7
    int32_t currentTable = -1;                    // int8, -1 when standing
    int32_t currentSeat = -1;                     // int9
    std::array<bool, kSeatsPerTable> friendAt{};  // int11..int16: occupant is a friend
    std::array<bool, kSeatsPerTable> blackAt{};   // int17..int22: occupant is black-listed
    std::string password;                         // text (GBK): the password offered
    bool operator==(const SitRequest&) const = default;
};
Msg39 ToLayout(const SitRequest& request);
SitRequest FromLayout(const WideIntTextBody& layout);

// 67, the reply to a seat request (WideIntTextBody).
enum SitResult : int32_t {
    kSitSeatTaken = 101,
    kSitNotSignedUp = 102,
    kSitTooLittleSilver = 103,
    kSitSameAddress = 104,
    kSitBlackListed = 105,
    kSitSignUpClosed = 106,
    kSitLevelTooLow = 107,
    kSitStaffWatch = 201,
    kSitAccepted = 0,  // any other code is a success too
};
struct SitReply {
    int32_t passwordOwner = 0;      // int2
    int32_t server = 0;             // int3
    int32_t room = 0;               // int4
    int32_t table = 0;              // int5
    int32_t seat = 0;               // int6
    int32_t result = kSitAccepted;  // int10
    std::string text;               // the table's password, or a link (102)
    bool operator==(const SitReply&) const = default;
};
Msg67 ToLayout(const SitReply& reply);
SitReply FromLayout67(const WideIntTextBody& layout);

// 119 change the table settings and 122 the stored settings (GeneralBody).
struct TableSettings {
    std::string name;              // text2 (119 only)
    std::string bossKey;           // text3
    std::string password;          // text4, empty = none
    int32_t invitations = 0;       // int7: 0 all, 1 friends only, 2 none
    int32_t allowSameAddress = 1;  // int8
    int32_t allowBlackListed = 1;  // int9
    int32_t friendsLimited = 0;    // int10
    bool operator==(const TableSettings&) const = default;
};
Msg119 ToChange(const TableSettings& settings, int32_t userNumber);
Msg122 ToStored(const TableSettings& settings);
TableSettings SettingsFrom(const GeneralBody& layout);
// 121 ask for the stored settings (first text = own name).
Msg121 AskSettingsRequest(int32_t userNumber, std::string_view ownName);
// 120: the result of a change; 0 = refused.
Msg120 SettingsResult(int32_t value);

// 123 add friend, 125 add to the black list, 129 remove friend, 131 remove from the black list,
// 140 kick (ThreeTextIntBody).
enum class ListAction : int32_t {
    kAddFriend = 123,
    kAddBlack = 125,
    kRemoveFriend = 129,
    kRemoveBlack = 131,
    kKick = 140
};
inline constexpr std::string_view kRemoveBlackTag = "WM_REMOVE_BLACK";
struct UserAction {
    int32_t userNumber = 0;  // int1, who acts
    int32_t other = 0;       // int2
    int32_t server = 0;      // int3
    int32_t room = 0;        // int4
    bool operator==(const UserAction&) const = default;
};
ThreeTextIntBody ToLayout(ListAction action, const UserAction& values);
UserAction UserActionFrom(const ThreeTextIntBody& layout);

// ---- What the server tells the room ----

// 55 (users of the room, in parts) and 78 (gangs): UserListBody entries.
struct RoomUserEntry {
    int32_t userNumber = 0;
    int32_t silver = 0;
    int32_t wins = 0, losses = 0, draws = 0, escapes = 0;
    int32_t table = -1, seat = -1;
    int32_t face = 0;
    int32_t status = kFree;
    int32_t gameValue = 0;
    int32_t rating = 0;  // 等级分
    int32_t score = 0;   // 积分
    uint8_t vip = 0;
    std::string name;        // GBK
    std::string levelTitle;  // GBK
    bool operator==(const RoomUserEntry&) const = default;
};
struct RoomUsers {
    int32_t part = 1;  // second int: part number
    std::vector<RoomUserEntry> users;
};
Msg55 ToLayout(const RoomUsers& users);
RoomUsers FromLayout55(const UserListBody& layout);

struct GangEntry {
    int32_t userNumber = 0;
    std::string gang;  // second text
    std::string post;  // third text
    bool operator==(const GangEntry&) const = default;
};
Msg78 ToLayout(const std::vector<GangEntry>& gangs);
std::vector<GangEntry> FromLayout78(const UserListBody& layout);

// 43: the passwords of the room's tables (IdNameListBody entries table, owner, password).
struct TablePassword {
    int32_t table = 0;
    int32_t owner = 0;
    std::string password;
    bool operator==(const TablePassword&) const = default;
};
Msg43 ToLayout(const std::vector<TablePassword>& passwords);
std::vector<TablePassword> FromLayout43(const IdNameListBody& layout);

// The seat events 58 sat, 59 stood, 64 game starts (also room_entry::GameStart), 65 ready,
// 66 table plays, 71 left a table, 72 tables reset, 76 table ends (GeneralBody). For 71 the
// header's user number is the user who leaves.
struct SeatEvent {
    int32_t headerUser = 0;                                // header user number (71, 77)
    int32_t userNumber = 0;                                // text1, decimal
    std::string nickname;                                  // text2
    int32_t face = 0;                                      // text3, decimal
    std::string levelTitle;                                // text4
    std::string password;                                  // text5: the table's password
    int32_t table = 0;                                     // int1
    int32_t seat = 0;                                      // int2 (71: kWholeTable for all)
    int32_t server = 0;                                    // int3
    int32_t room = 0;                                      // int4
    int32_t playersLeft = 0;                               // int5 (71)
    int32_t silver = 0;                                    // int7
    int32_t wins = 0, losses = 0, draws = 0, escapes = 0;  // int8..int11
    int32_t gameValue = 0;                                 // int13
    int32_t rating = 0;                                    // int14
    int32_t score = 0;                                     // int15
    int32_t passwordOwner = 0;                             // int16
    uint8_t vip = 0;                                       // int17, lowest byte
    bool operator==(const SeatEvent&) const = default;
};
// `type` is one of 58, 59, 64, 65, 66, 71, 72, 76.
GeneralBody ToLayout(int32_t type, const SeatEvent& event);
SeatEvent SeatEventFrom(const GeneralBody& layout);

// 27: the own user was stood up by the server (SevenIntTextBody): int1 the table's password
// owner to clear, text a message shown unless it is the own name.
struct StoodUp {
    int32_t passwordOwner = 0;
    std::string text;
    bool operator==(const StoodUp&) const = default;
};
Msg27 ToLayout(const StoodUp& message);
StoodUp FromLayout27(const SevenIntTextBody& layout);

// 101 on the game link: a user's figures, also how a user entering the room is announced
// (TwoTextNineIntBody).
struct UserFigures {
    int32_t userNumber = 0;                                // int1
    int32_t face = 0;                                      // int2
    int32_t silver = 0;                                    // int3
    int32_t wins = 0, losses = 0, draws = 0, escapes = 0;  // int4..int7
    int32_t rating = 0;                                    // int8
    int32_t score = 0;                                     // int9
    uint8_t vip = 0;                                       // the byte
    std::string name;                                      // first text
    std::string levelTitle;                                // second text
    bool operator==(const UserFigures&) const = default;
};
Msg101 ToLayout(const UserFigures& figures);
UserFigures FromLayout101(const TwoTextNineIntBody& layout);

// 133 friends, 134 black list: the whole list.
Msg133 FriendList(const std::vector<int32_t>& users);
Msg134 BlackList(const std::vector<int32_t>& users);

// 75 a server message (first 0 = show it), 141 a notice "text#link", 199 a user event.
Msg75 ServerMessage(std::string_view text);
struct Notice {
    std::string text;
    std::string link;  // "NULL" when none
    bool operator==(const Notice&) const = default;
};
Msg141 ToLayout(const Notice& notice);
Notice NoticeFrom(const TwoIntTextBody& layout);

enum UserEventKind : int32_t {
    kLinkLost = 1,       // the user left (for the own user: the link to the server is gone)
    kStandUpPrompt = 2,  // the own user is asked to stand up
    kLoggedInElsewhere = 3,
    kReadyPrompt = 4,  // text = the table index where the own user should get ready
};
struct UserEvent {
    int32_t userNumber = 0;  // header
    int32_t kind = 0;        // first
    std::string argument;    // text
    bool operator==(const UserEvent&) const = default;
};
Msg199 ToLayout(const UserEvent& event);
UserEvent FromLayout199(const TwoIntTextBody& layout);

// 77: rebuild the user list (header user number = the user; first, second = server, room).
Msg77 RefreshUsers(int32_t userNumber, RoomPair pair);

}  // namespace net::room

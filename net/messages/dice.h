#pragma once
// The dice game between a game program and the game server, with named fields. The program
// connects to the game server it was started for and sends DiceJoin (150) first; the server
// answers DiceJoinReply (151), then tells every joined program whose turn it is (152), each
// roll (154) and the result (155), or that the game was called off (156). The program asks to
// roll with DiceRollRequest (153); the server throws the dice. The demo game, the centre and
// the virtual players all use these.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/message_catalogue.h"

namespace net::dice {

inline constexpr int32_t kProtocolVersion = 1;

// 150 join (SevenIntTextBody): the values the hall put on the program's command line.
struct Join {
    int32_t userNumber = 0;  // int1 (also the header's user number)
    int32_t room = 0;        // int2: the room number as on the command line (room base taken off)
    int32_t table = 0;       // int3
    int32_t seat = 0;        // int4
    int32_t ticket = 0;      // int5: the seat's game value
    int32_t version = kProtocolVersion;  // int6
    std::string name;                    // text: own name (GBK), for the server's log only
    bool operator==(const Join&) const = default;
};
DiceJoin ToLayout(const Join& join);
Join JoinFrom(const SevenIntTextBody& layout);

// 151 join reply (IdNameListBody): first = result, second = stake; one entry per player
// (id = seat, value = user number, name = GBK nickname), in seat order; none on a refusal.
enum JoinResult : int32_t {
    kJoinAccepted = 0,
    kJoinNoGame = 1,         // no game runs at that table (not started, or over)
    kJoinNotSeated = 2,      // the user does not play at that table and seat
    kJoinWrongTicket = 3,    // the game value does not match the seating
    kJoinWrongAddress = 4,   // not from the address of the user's hall link
    kJoinAlreadyJoined = 5,  // another program of the user has joined this game
    kJoinBadVersion = 6,
};
struct SeatPlayer {
    int32_t seat = 0;
    int32_t userNumber = 0;
    std::string name;  // GBK
    bool operator==(const SeatPlayer&) const = default;
};
struct JoinReply {
    int32_t result = kJoinAccepted;
    int32_t stake = 0;
    std::vector<SeatPlayer> players;
    bool operator==(const JoinReply&) const = default;
};
DiceJoinReply ToLayout(const JoinReply& reply);
JoinReply JoinReplyFrom(const IdNameListBody& layout);

// 152 turn (SixIntBody): seat, seconds left to roll, round (1 = first rolls, 2.. = roll-offs).
struct Turn {
    int32_t seat = 0;         // int1
    int32_t secondsLeft = 0;  // int2
    int32_t round = 1;        // int3
    bool operator==(const Turn&) const = default;
};
DiceTurn ToLayout(const Turn& turn);
Turn TurnFrom(const SixIntBody& layout);

// 153 roll (IntBody): value = the program's own seat. Only the player whose turn it is rolls.
DiceRollRequest RollRequest(int32_t userNumber, int32_t seat);

// 154 rolled (SixIntBody).
struct Rolled {
    int32_t seat = 0;               // int1
    std::array<int32_t, 2> dice{};  // int2, int3: 1..6
    int32_t total = 0;              // int4
    int32_t round = 1;              // int5
    bool byServer = false;          // int6: the player did not roll in time
    bool operator==(const Rolled&) const = default;
};
DiceRolled ToLayout(const Rolled& rolled);
Rolled RolledFrom(const SixIntBody& layout);

// 155 result (UserListBody): first = the winner's seat, second = stake; one entry per player
// in seat order, ints[0] seat, ints[1] user number, ints[2] total, ints[3] won (0/1),
// ints[4] left the table (0/1), ints[5]/ints[6] silver change (low/high 32 bits), name (GBK).
struct SeatOutcome {
    int32_t seat = 0;
    int32_t userNumber = 0;
    int32_t total = 0;
    bool won = false;
    bool left = false;
    int64_t silverDelta = 0;
    std::string name;  // GBK
    bool operator==(const SeatOutcome&) const = default;
};
struct Result {
    int32_t winnerSeat = -1;
    int32_t stake = 0;
    std::vector<SeatOutcome> seats;
    bool operator==(const Result&) const = default;
};
DiceResult ToLayout(const Result& result);
Result ResultFrom(const UserListBody& layout);

// 156 called off (IntBody): the table was reset or emptied; no silver changes.
enum CallOffReason : int32_t { kTableReset = 1 };
DiceCalledOff CalledOff(CallOffReason reason);

}  // namespace net::dice

/*
 * Converts the dice game's named structs to the numbered layouts of 150 to 156 and back. Booleans
 * travel as 0 or 1 through Flag, and readers take any non-zero value as true. The 64-bit silver
 * change of a result is split into two 32-bit ints on writing and rejoined on reading.
 */
#include "net/messages/dice.h"

namespace net::dice {
namespace {

int32_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

DiceJoin ToLayout(const Join& join) {
    DiceJoin layout;
    layout.userNumber = join.userNumber;
    // The seventh int is always 0; JoinFrom reads only the first six ints and the text.
    layout.ints = {join.userNumber, join.room, join.table, join.seat, join.ticket, join.version, 0};
    layout.text = join.name;
    return layout;
}

Join JoinFrom(const SevenIntTextBody& l) {
    return {l.ints[0], l.ints[1], l.ints[2], l.ints[3], l.ints[4], l.ints[5], l.text};
}

DiceJoinReply ToLayout(const JoinReply& reply) {
    DiceJoinReply layout;
    layout.first = reply.result;
    layout.second = reply.stake;
    for (const SeatPlayer& p : reply.players)
        layout.entries.push_back({p.seat, p.userNumber, p.name});
    return layout;
}

JoinReply JoinReplyFrom(const IdNameListBody& l) {
    JoinReply reply{l.first, l.second, {}};
    // Entry id is the seat and value the user number, matching the order ToLayout writes.
    for (const IdNameEntry& e : l.entries) reply.players.push_back({e.id, e.value, e.name});
    return reply;
}

DiceTurn ToLayout(const Turn& turn) {
    DiceTurn layout;
    // The last three ints are zero padding of the six-int body; TurnFrom ignores them.
    layout.ints = {turn.seat, turn.secondsLeft, turn.round, 0, 0, 0};
    return layout;
}

Turn TurnFrom(const SixIntBody& l) { return {l.ints[0], l.ints[1], l.ints[2]}; }

DiceRollRequest RollRequest(int32_t userNumber, int32_t seat) {
    DiceRollRequest layout;
    layout.userNumber = userNumber;
    layout.value = seat;
    return layout;
}

DiceRolled ToLayout(const Rolled& r) {
    DiceRolled layout;
    layout.ints = {r.seat, r.dice[0], r.dice[1], r.total, r.round, Flag(r.byServer)};
    return layout;
}

Rolled RolledFrom(const SixIntBody& l) {
    return {l.ints[0], {l.ints[1], l.ints[2]}, l.ints[3], l.ints[4], l.ints[5] != 0};
}

DiceResult ToLayout(const Result& result) {
    DiceResult layout;
    layout.first = result.winnerSeat;
    layout.second = result.stake;
    for (const SeatOutcome& s : result.seats) {
        UserEntry e;
        // Casting to uint64_t keeps the two's-complement bits, so a loss splits cleanly: -1
        // becomes 0xFFFFFFFF in both ints[5] and ints[6].
        const auto delta = static_cast<uint64_t>(s.silverDelta);
        e.ints[0] = s.seat;
        e.ints[1] = s.userNumber;
        e.ints[2] = s.total;
        e.ints[3] = Flag(s.won);
        e.ints[4] = Flag(s.left);
        e.ints[5] = static_cast<int32_t>(static_cast<uint32_t>(delta & 0xFFFFFFFFu));
        e.ints[6] = static_cast<int32_t>(static_cast<uint32_t>(delta >> 32));
        e.name = s.name;
        layout.entries.push_back(std::move(e));
    }
    return layout;
}

Result ResultFrom(const UserListBody& l) {
    Result result{l.first, l.second, {}};
    for (const UserEntry& e : l.entries) {
        // Each half passes through uint32_t before widening so the low word is not sign-extended
        // over the high bits; rejoining 0xFFFFFFFF and 0xFFFFFFFF gives -1 again.
        const uint64_t delta = static_cast<uint64_t>(static_cast<uint32_t>(e.ints[5])) |
                               (static_cast<uint64_t>(static_cast<uint32_t>(e.ints[6])) << 32);
        result.seats.push_back({e.ints[0], e.ints[1], e.ints[2], e.ints[3] != 0, e.ints[4] != 0,
                                static_cast<int64_t>(delta), e.name});
    }
    return result;
}

DiceCalledOff CalledOff(CallOffReason reason) {
    DiceCalledOff layout;
    // The reason's enum value, 1 for kTableReset, is the body's only value.
    layout.value = reason;
    return layout;
}

}  // namespace net::dice

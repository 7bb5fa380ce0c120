// Who may link a game program to a running dice game: the order of the checks decides what a
// stranger can learn, so each refusal is checked with everything else right.
#include <gtest/gtest.h>

#include "centre/game/program_link.h"

namespace centre {
namespace {

namespace dice = net::dice;

TEST(DiceJoinCheck, RefusesEachWrongValueAndAcceptsTheRightOnes) {
    // Read against good: game holds room 2, table 3 and two seats, given as {user, seat, ticket,
    // already linked}. Seat 0 is user 100 with ticket 0x1234567, and seat 4 is user 101, linked
    // already. other is in room 7, and noTicket is at table 5, where user 102 has ticket 0.
    JoinableGame other{{1, 7}, 7, 3, {{200, 0, 11, false}, {201, 1, 12, false}}};
    JoinableGame game{{1, 9}, 2, 3, {{100, 0, 0x1234567, false}, {101, 4, 0x7654321, true}}};
    JoinableGame noTicket{{2, 9}, 2, 5, {{102, 0, 0, false}}};
    const std::vector<const JoinableGame*> games{&other, &game, &noTicket};
    // Join fields in order are user 100, room 2, table 3, seat 0, ticket 0x1234567, the current
    // protocol version and a name; this passes every check.
    const dice::Join good{100, 2, 3, 0, 0x1234567, dice::kProtocolVersion, "a"};
    struct Case {
        const char* what;
        dice::Join join;
        std::string peer;
        std::optional<std::string> hall;
        dice::JoinResult result;
    };
    // with copies good and changes one field, so each case differs from the accepted join only in
    // that change.
    const auto with = [&](auto change) {
        dice::Join join = good;
        change(join);
        return join;
    };
    // With no hall address, the peer's address proves nothing and is refused as wrong. A wrong
    // address is reported before a wrong ticket, so a stranger learns nothing about tickets.
    // Ticket 0 is refused even where the stored ticket is 0. User 200 is seated only in other, so
    // at this table the user is not seated.
    const Case cases[] = {
        {"all right", good, "10.0.0.5", "10.0.0.5", dice::kJoinAccepted},
        {"another address than the hall link's", good, "10.0.0.6", "10.0.0.5",
         dice::kJoinWrongAddress},
        {"no hall link: the address says nothing", good, "10.0.0.5", std::nullopt,
         dice::kJoinWrongAddress},
        {"wrong address wins over a wrong ticket", with([](dice::Join& j) { j.ticket = 1; }),
         "10.0.0.6", "10.0.0.5", dice::kJoinWrongAddress},
        {"wrong ticket", with([](dice::Join& j) { j.ticket = 0x1234568; }), "10.0.0.5", "10.0.0.5",
         dice::kJoinWrongTicket},
        {"ticket 0 never matches",
         with([](dice::Join& j) { j.userNumber = 102, j.table = 5, j.ticket = 0; }), "10.0.0.5",
         "10.0.0.5", dice::kJoinWrongTicket},
        {"another seat of the game", with([](dice::Join& j) { j.seat = 4; }), "10.0.0.5",
         "10.0.0.5", dice::kJoinNotSeated},
        {"a user not at the table", with([](dice::Join& j) { j.userNumber = 200; }), "10.0.0.5",
         "10.0.0.5", dice::kJoinNotSeated},
        {"a table without a game", with([](dice::Join& j) { j.table = 4; }), "10.0.0.5", "10.0.0.5",
         dice::kJoinNoGame},
        {"a room without a game", with([](dice::Join& j) { j.room = 3; }), "10.0.0.5", "10.0.0.5",
         dice::kJoinNoGame},
        {"the seat's program is linked already",
         dice::Join{101, 2, 3, 4, 0x7654321, dice::kProtocolVersion, ""}, "10.0.0.5", "10.0.0.5",
         dice::kJoinAlreadyJoined},
        {"another protocol version", with([](dice::Join& j) { j.version = 2; }), "10.0.0.5",
         "10.0.0.5", dice::kJoinBadVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CheckJoin is given the peer's address, the user's hall address if any, and every game it
        // may match.
        const JoinVerdict verdict = CheckJoin(c.join, c.peer, c.hall, games);
        EXPECT_EQ(verdict.result, c.result);
        // Only an accepted join names its game, which is game; every refusal gives a null game.
        EXPECT_EQ(verdict.game, c.result == dice::kJoinAccepted ? &game : nullptr);
    }
}

}  // namespace
}  // namespace centre

// The dice game's rules: turn order by seat, the highest total wins the stake from every other
// player, tied leaders roll again among themselves, leavers lose and the last one left wins.
#include "centre/game/dice_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace centre {
namespace {

// A step of a game: a roll by whoever's turn it is, or a user leaving.
struct Step {
    // kind decides whether a and b are two dice or a leaving user in a.
    enum Kind { kRoll, kLeave } kind;
    int32_t a = 0, b = 0;  // the dice, or the user who leaves
};
Step Roll(int32_t a, int32_t b) { return {Step::kRoll, a, b}; }
Step Leave(int32_t user) { return {Step::kLeave, user, 0}; }

struct Case {
    const char* what;
    // Seat s is played by user 100 + s.
    std::vector<int32_t> seats;  // user = 100 + seat
    std::vector<Step> steps;
    std::string turns;  // "seat/round" of each roll made, space-separated
    int32_t winner;
    // Outcomes come in ascending seat order, not in the order of seats. In the case with seats {5,
    // 0, 2}, deltas {-10, -10, 20} are for seats 0, 2 and 5.
    std::vector<int64_t> deltas;  // per seat in seat order, stake 10
    std::vector<int32_t> totals;  // last totals per seat in seat order
};

TEST(DiceRules, WinnerStakesTiesAndLeavers) {
    // The stake is 10, so the winner gains 10 from each other seat: six players give +50. In the
    // tie case, seats 0 and 2 both roll 8 in round 1, roll again in round 2 and get 3 and 7, so
    // seat 2 wins. In the last case, seats 0 and 1 tie on 12, then leave before rolling again.
    // Seats 2 and 3 then roll in round 3 and seat 3 wins on 8. The leavers keep their totals of 12
    // yet pay the stake.
    const Case cases[] = {
        {"two players", {0, 1}, {Roll(6, 6), Roll(3, 4)}, "0/1 1/1", 0, {10, -10}, {12, 7}},
        {"seats in any order play in seat order",
         {5, 0, 2},
         {Roll(1, 1), Roll(2, 3), Roll(6, 5)},
         "0/1 2/1 5/1",
         5,
         {-10, -10, 20},
         {2, 5, 11}},
        {"two tied leaders roll again, the third does not",
         {0, 1, 2},
         {Roll(4, 4), Roll(2, 2), Roll(5, 3), Roll(1, 2), Roll(6, 1)},
         "0/1 1/1 2/1 0/2 2/2",
         2,
         {-10, -10, 20},
         {3, 4, 7}},
        {"all tied twice, then a winner",
         {1, 3},
         {Roll(3, 3), Roll(2, 4), Roll(1, 1), Roll(1, 1), Roll(6, 5), Roll(5, 5)},
         "1/1 3/1 1/2 3/2 1/3 3/3",
         1,
         {10, -10},
         {11, 10}},
        {"six players, the winner takes five stakes",
         {0, 1, 2, 3, 4, 5},
         {Roll(1, 2), Roll(2, 2), Roll(6, 6), Roll(1, 1), Roll(5, 6), Roll(3, 3)},
         "0/1 1/1 2/1 3/1 4/1 5/1",
         2,
         {-10, -10, 50, -10, -10, -10},
         {3, 4, 12, 2, 11, 6}},
        {"one of two leaves before rolling: the other wins at once",
         {2, 4},
         {Leave(104)},
         "",
         2,
         {10, -10},
         {0, 0}},
        {"a leaver pays even with the best roll, which no longer counts",
         {0, 1, 2},
         {Roll(6, 6), Leave(100), Roll(1, 1), Roll(2, 1)},
         "0/1 1/1 2/1",
         2,
         {-10, -10, 20},
         {12, 2, 3}},
        {"the player to roll leaves: the turn moves on",
         {0, 1, 2},
         {Roll(2, 2), Leave(101), Roll(1, 1)},
         "0/1 2/1",
         0,
         {20, -10, -10},
         {4, 0, 2}},
        {"both tied leaders leave: everyone still there rolls again",
         {0, 1, 2, 3},
         {Roll(6, 6), Roll(6, 6), Roll(1, 1), Roll(2, 2), Leave(100), Leave(101), Roll(3, 3),
          Roll(4, 4)},
         "0/1 1/1 2/1 3/1 2/3 3/3",
         3,
         {-10, -10, -10, 30},
         {12, 12, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DiceSeat> seats;
        // Each DiceSeat is {user, seat}.
        for (int32_t seat : c.seats) seats.push_back({100 + seat, seat});
        DiceRules rules(seats, 10);
        std::string turns;
        for (const Step& step : c.steps) {
            // No case may end before its last step.
            ASSERT_FALSE(rules.over());
            if (step.kind == Step::kLeave) {
                // Every leave in these cases is by a user still playing, so it must be reported as
                // a change.
                EXPECT_TRUE(rules.leave(step.a));
                continue;
            }
            // current() gives the seat to roll; the roll must then be booked to that seat, with
            // the round it was made in.
            const auto seat = rules.current();
            ASSERT_TRUE(seat.has_value());
            const DiceThrow thrown = rules.roll({step.a, step.b});
            EXPECT_EQ(thrown.seat, *seat);
            turns += (turns.empty() ? "" : " ") + std::to_string(thrown.seat) + "/" +
                     std::to_string(thrown.round);
        }
        EXPECT_EQ(turns, c.turns);
        // After the last step, the game must be over and have no seat to roll.
        ASSERT_TRUE(rules.over());
        EXPECT_FALSE(rules.current().has_value());
        EXPECT_EQ(rules.winnerSeat(), c.winner);
        const auto outcome = rules.outcome();
        ASSERT_EQ(outcome.size(), c.deltas.size());
        int64_t sum = 0;
        for (size_t i = 0; i < outcome.size(); ++i) {
            EXPECT_EQ(outcome[i].silverDelta, c.deltas[i]) << "seat " << outcome[i].seat;
            EXPECT_EQ(outcome[i].won, outcome[i].seat == c.winner);
            EXPECT_EQ(outcome[i].total, c.totals[i]) << "seat " << outcome[i].seat;
            EXPECT_EQ(outcome[i].user, 100 + outcome[i].seat);
            sum += outcome[i].silverDelta;
        }
        // Each loser pays the stake and the winner gets it all, so the deltas add up to 0.
        EXPECT_EQ(sum, 0);                          // silver only changes hands
        // Once the game has ended, even the winner's leave is refused.
        EXPECT_FALSE(rules.leave(100 + c.winner));  // nothing changes after the end
    }
}

// The seats are given as 4, 2 and 5. Seats 2 and 4 roll 3+3 = 6 each time and seat 5 rolls 1+3 =
// 4, so 2 and 4 tie in every round. Round 1 has three rolls and each later round two. After round
// kMaxRounds the lower tied seat, 2, wins.
TEST(DiceRules, EndlessTiesEndAfterTheLastRoundWithTheLowestSeat) {
    DiceRules rules({{100, 4}, {101, 2}, {102, 5}}, 5);
    int rolls = 0;
    while (const auto seat = rules.current()) {
        rules.roll({*seat == 5 ? 1 : 3, 3});  // seats 2 and 4 always tie
        ++rolls;
    }
    EXPECT_EQ(rolls, 3 + 2 * (kMaxRounds - 1));
    EXPECT_EQ(rules.round(), kMaxRounds);
    EXPECT_EQ(rules.winnerSeat(), 2);
}

// A repeated leave and a leave by a user who never sat (999) both return false and change nothing.
// Two players remain, so the game goes on with seat 0 to roll. outcome() still lists seat 1, at
// index 1 in seat order, marked as left.
TEST(DiceRules, LeavingTwiceOrAsAStrangerChangesNothing) {
    DiceRules rules({{100, 0}, {101, 1}, {102, 2}}, 5);
    EXPECT_TRUE(rules.leave(101));
    EXPECT_FALSE(rules.leave(101));
    EXPECT_FALSE(rules.leave(999));
    EXPECT_FALSE(rules.over());
    EXPECT_EQ(rules.current(), 0);
    EXPECT_TRUE(rules.hasLeft(1));
    EXPECT_TRUE(rules.outcome()[1].left);
}

}  // namespace
}  // namespace centre

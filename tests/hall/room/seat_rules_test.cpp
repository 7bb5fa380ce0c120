/*
 * Checks SeatRules, which turns a click or a "sit here" on one seat into a SeatOutcome from the
 * RoomModel and a millisecond clock handed in as a lambda. Each case opens a fresh 50-table room
 * of a given kind, as the own user or as staff, lets Arrange put table 3 into one fixed state, and
 * then asks one question. The last two tests drive the clock by hand to show how repeated requests
 * on one table are held back.
 */
#include <gtest/gtest.h>

#include "hall/room/logic/seat_hit.h"
#include "tests/hall/room/table_room_fixture.h"

namespace hall::room {
namespace {

using testing::kOwnNumber;
using testing::kStaffNumber;
using testing::OpenRoom;
using testing::Seat;

constexpr int32_t kOther = 222;

// Table 3 of the room in one of these arrangements; the click goes to seat 1.
enum class Arrangement { kEmpty, kOtherSeated, kGameRunning, kOwnSeated, kOwnPlaying };

// Only table 3 is touched, so every other table of the 50-table room stays empty; kOwnSeated and
// kOwnPlaying seat model.own.number, so the staff cases seat the staff number there instead.
void Arrange(RoomModel& model, Arrangement setup) {
    switch (setup) {
        case Arrangement::kEmpty:
            break;
        case Arrangement::kOtherSeated:
            Seat(model, 3, 1, kOther, SeatState::kSeated);
            break;
        case Arrangement::kGameRunning:  // seat 1 playing, seat 2 free
            Seat(model, 3, 0, 333, SeatState::kPlaying);
            Seat(model, 3, 1, kOther, SeatState::kPlaying);
            break;
        case Arrangement::kOwnSeated:
            Seat(model, 3, 1, model.own.number, SeatState::kReady);
            break;
        case Arrangement::kOwnPlaying:  // the own user plays at table 3, the click is on table 5
            Seat(model, 3, 1, model.own.number, SeatState::kPlaying);
            break;
    }
}

// Traced by row: kinds 0 and 4 give kSeatClick on a free seat, kinds 2 and 5 give kNothing; a free
// seat of a running game is kGameStarted for staff too; a playing seat is clickable only by staff;
// the own seat gives kOwnSeatClick except in kind 5; while the own user plays, both rows give
// kNothing; table 50 and seat 6 lie outside the room's 0..49 tables and the table's seats.
TEST(SeatRules, ClickOutcomes) {
    struct Case {
        const char* what;
        int kind;
        bool staff;
        Arrangement setup;
        int table, seat;
        SeatOutcome expected;
    } cases[] = {
        {"free seat", 0, false, Arrangement::kEmpty, 3, 1, SeatOutcome::kSeatClick},
        {"free seat, kind 4", 4, false, Arrangement::kEmpty, 3, 1, SeatOutcome::kSeatClick},
        {"free seat, match room", 2, false, Arrangement::kEmpty, 3, 1, SeatOutcome::kNothing},
        {"free seat, automatic seating", 5, false, Arrangement::kEmpty, 3, 1,
         SeatOutcome::kNothing},
        {"another user's seat", 0, false, Arrangement::kOtherSeated, 3, 1, SeatOutcome::kNothing},
        {"free seat of a running game", 0, false, Arrangement::kGameRunning, 3, 2,
         SeatOutcome::kGameStarted},
        {"free seat of a running game, staff", 0, true, Arrangement::kGameRunning, 3, 2,
         SeatOutcome::kGameStarted},
        {"player of a running game", 0, false, Arrangement::kGameRunning, 3, 1,
         SeatOutcome::kNothing},
        {"player of a running game, staff", 0, true, Arrangement::kGameRunning, 3, 1,
         SeatOutcome::kSeatClick},
        {"own seat", 1, false, Arrangement::kOwnSeated, 3, 1, SeatOutcome::kOwnSeatClick},
        {"own seat, automatic seating", 5, false, Arrangement::kOwnSeated, 3, 1,
         SeatOutcome::kNothing},
        {"own seat while playing", 0, false, Arrangement::kOwnPlaying, 3, 1, SeatOutcome::kNothing},
        {"free seat while playing", 0, false, Arrangement::kOwnPlaying, 5, 0,
         SeatOutcome::kNothing},
        {"outside the room", 0, false, Arrangement::kEmpty, 50, 0, SeatOutcome::kNothing},
        {"outside the table", 0, false, Arrangement::kEmpty, 3, 6, SeatOutcome::kNothing},
    };
    for (const Case& c : cases) {
        RoomModel model;
        // The room holds 50 tables, and the staff flag only swaps the own user's number.
        OpenRoom(model, c.kind, 50, c.staff ? kStaffNumber : kOwnNumber);
        Arrange(model, c.setup);
        // A fixed clock is enough here, because each case builds new rules and clicks once, so the
        // 500 ms wait never applies.
        SeatRules rules(model, [] { return int64_t{1000}; });
        EXPECT_EQ(rules.click(c.table, c.seat), c.expected) << c.what;
    }
}

// Unlike click(), sitHere() refuses on silver: 0 and -5 both give kNoSilver. Staff on a playing
// seat get kNothing here, where click() gave them kSeatClick; kinds 3 and 5 give kNothing even
// with 10 silver.
TEST(SeatRules, SitHereOutcomes) {
    struct Case {
        const char* what;
        int kind;
        bool staff;
        int32_t silver;
        Arrangement setup;
        int seat;
        SeatOutcome expected;
    } cases[] = {
        {"free seat", 0, false, 1, Arrangement::kEmpty, 1, SeatOutcome::kSeatClick},
        {"free seat without silver", 0, false, 0, Arrangement::kEmpty, 1, SeatOutcome::kNoSilver},
        {"free seat in debt", 4, false, -5, Arrangement::kEmpty, 1, SeatOutcome::kNoSilver},
        {"free seat, automatic seating", 5, false, 10, Arrangement::kEmpty, 1,
         SeatOutcome::kNothing},
        {"free seat, match room", 3, false, 10, Arrangement::kEmpty, 1, SeatOutcome::kNothing},
        {"player of a running game, staff", 0, true, 10, Arrangement::kGameRunning, 1,
         SeatOutcome::kNothing},
        {"free seat of a running game", 0, false, 10, Arrangement::kGameRunning, 2,
         SeatOutcome::kGameStarted},
    };
    for (const Case& c : cases) {
        RoomModel model;
        OpenRoom(model, c.kind, 50, c.staff ? kStaffNumber : kOwnNumber);
        // Set after OpenRoom so the case's silver replaces whatever the room opening left.
        model.own.silver = c.silver;
        Arrange(model, c.setup);
        SeatRules rules(model, [] { return int64_t{1000}; });
        EXPECT_EQ(rules.sitHere(3, c.seat), c.expected) << c.what;
    }
}

// One cell sends one seat request per 500 ms; other cells are not held back by it.
TEST(SeatRules, RequestsOfACellAreHalfASecondApart) {
    // The second click counts from the first click on the same table: a gap of 300 or exactly 500
    // ms is held back, and 501 or 600 goes through, so the gap must exceed 500.
    struct Case {
        int64_t gap;
        SeatOutcome second;
    } cases[] = {{300, SeatOutcome::kNothing},
                 {500, SeatOutcome::kNothing},
                 {501, SeatOutcome::kSeatClick},
                 {600, SeatOutcome::kSeatClick}};
    for (const Case& c : cases) {
        RoomModel model;
        OpenRoom(model);
        int64_t now = 70000;
        // The lambda captures now by reference, so the later `now += c.gap` moves the rules'
        // clock.
        SeatRules rules(model, [&now] { return now; });
        ASSERT_EQ(rules.click(3, 0), SeatOutcome::kSeatClick);
        // Table 4 is clicked at the same instant and still gets kSeatClick, so the wait belongs to
        // one table, not to the whole page.
        EXPECT_EQ(rules.click(4, 0), SeatOutcome::kSeatClick) << "another cell";
        now += c.gap;
        // Seat 1 of table 3 is held back by the click on seat 0, so the wait covers the whole
        // table, not one seat.
        EXPECT_EQ(rules.click(3, 1), c.second) << c.gap << " ms";
    }
}

// A held-back click does not restart the wait.
TEST(SeatRules, HeldBackClickDoesNotRestartTheWait) {
    RoomModel model;
    OpenRoom(model);
    int64_t now = 0;
    SeatRules rules(model, [&now] { return now; });
    EXPECT_EQ(rules.click(0, 0), SeatOutcome::kSeatClick);
    now = 400;
    // 400 ms after the first click this one is held back.
    EXPECT_EQ(rules.click(0, 0), SeatOutcome::kNothing);
    now = 600;
    // At 600 the gap to the first click is 600 but only 200 to the held-back one; kSeatClick shows
    // the wait still counts from time 0.
    EXPECT_EQ(rules.click(0, 0), SeatOutcome::kSeatClick);
}

}  // namespace
}  // namespace hall::room

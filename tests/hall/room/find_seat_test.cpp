#include "hall/room/logic/find_seat.h"

#include <gtest/gtest.h>

#include "tests/hall/room/table_room_fixture.h"

namespace hall::room {
namespace {

using testing::OpenRoom;
using testing::Seat;
using Result = SeatSearch::Result;

void Fill(RoomModel& model, int table, int seats, int32_t state) {
    for (int s = 0; s < seats; ++s) Seat(model, table, s, 1000 + table * 10 + s, state);
}

TEST(FindSeat, SearchesFromTheStartWithoutWrapping) {
    RoomModel model;
    OpenRoom(model, 0, 50);
    for (int t = 30; t < 50; ++t) Fill(model, t, 4, SeatState::kSeated);
    EXPECT_EQ(FindSeat(model, 4, 30).result, Result::kNoFreeSeat);

    const SeatSearch first = FindSeat(model, 4, 0);
    EXPECT_EQ(first.result, Result::kFound);
    EXPECT_EQ(first.table, 0);
    EXPECT_EQ(first.seat, 0);
}

// Tables in a game are passed over, full tables too, and only the game's seats count.
TEST(FindSeat, SkipsRunningGamesAndSeatsOutsideTheLayout) {
    RoomModel model;
    OpenRoom(model, 0, 5);
    Seat(model, 0, 0, 501, SeatState::kPlaying);  // in a game: its free seats do not count
    Fill(model, 1, 2, SeatState::kReady);         // full for two seats, seats 2..5 free
    Seat(model, 2, 0, 502, SeatState::kSeated);
    const SeatSearch found = FindSeat(model, 2, 0);
    EXPECT_EQ(found.result, Result::kFound);
    EXPECT_EQ(found.table, 2);
    EXPECT_EQ(found.seat, 1);
}

TEST(FindSeat, RefusalsAndRoomsWithoutIt) {
    RoomModel seated;
    OpenRoom(seated, 0, 5);
    Seat(seated, 4, 2, seated.own.number, SeatState::kSeated);
    EXPECT_EQ(FindSeat(seated, 4, 0).result, Result::kStandUpFirst);
    for (int kind : {2, 3, 5}) {
        RoomModel room;
        OpenRoom(room, kind, 5);
        EXPECT_EQ(FindSeat(room, 4, 0).result, Result::kNotHere);
    }
    EXPECT_EQ(kNoFreeSeatText, QStringLiteral(" 无空座位！"));
}

TEST(FindSeatAnimation, ShrinksThenSitsAndMovesTheStart) {
    FindSeatAnimation animation;
    animation.start(7, 2);
    EXPECT_TRUE(animation.highlightVisible());
    std::vector<int> sizes;
    FindSeatAnimation::Tick tick;
    for (int i = 0; i < 20 && !(tick = animation.tick(50)).sit; ++i) {
        EXPECT_TRUE(tick.redraw);
        EXPECT_EQ(tick.nextMs, 50);
        sizes.push_back(animation.size());
    }
    EXPECT_EQ(sizes, (std::vector<int>{112, 96, 80, 64, 48, 32}));
    EXPECT_TRUE(tick.sit);
    EXPECT_EQ(tick.nextMs, 0);
    EXPECT_FALSE(animation.running());
    EXPECT_EQ(animation.startTable(), 8);
    EXPECT_FALSE(animation.tick(50).sit);  // over: later ticks do nothing

    animation.start(49, 0);  // the last table: the next search starts at the first
    while (!animation.tick(50).sit) {
    }
    EXPECT_EQ(animation.startTable(), 0);
}

}  // namespace
}  // namespace hall::room

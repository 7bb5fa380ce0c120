// Who is in which room, and the rooms' entry limits.
#include "centre/game/room_occupancy.h"

#include <gtest/gtest.h>

namespace centre {
namespace {

// Game 1 (category 5, 3 seats a table) on server 2: room 7 with one table and a stake of 10
// (3 places, 200 silver), room 8 with a stake of 100 (2000 silver); a room of a server the
// list does not have; a repeated room record.
gamelist::GameList SmallList() {
    gamelist::GameList list;
    list.games.resize(1);
    list.games[0].id = 1;
    list.games[0].categoryId = 5;
    list.games[0].seatsPerTable = 3;
    list.servers.resize(1);
    list.servers[0].gameId = 1;
    list.servers[0].serverId = 2;
    auto room = [](uint8_t server, uint16_t id, uint16_t parameter) {
        gamelist::RoomEntry r;
        r.gameId = 1;
        r.serverId = server;
        r.roomId = id;
        r.tableCount = 1;
        r.roomParameter = parameter;
        return r;
    };
    list.rooms = {room(2, 7, 10), room(9, 1, 10), room(2, 8, 100), room(2, 7, 0)};
    return list;
}

TEST(RoomOccupancy, CountsListEveryServedRoomOnceWithItsCategory) {
    RoomOccupancy rooms(SmallList());
    ASSERT_EQ(rooms.enter(100000, {2, 7}, 5000), EntryResult::kEntered);
    const auto counts = rooms.counts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], (RoomCount{1, 5, 2, 7, 1}));
    EXPECT_EQ(counts[1], (RoomCount{1, 5, 2, 8, 0}));
    // The first of two records for one room sets its limits.
    EXPECT_EQ(rooms.limits({2, 7})->minimumSilver, 200);
    EXPECT_EQ(rooms.limits({2, 7})->places, 3);
}

TEST(RoomOccupancy, EntryRulesInOrder) {
    RoomOccupancy rooms(SmallList());
    ASSERT_EQ(rooms.enter(100001, {2, 7}, 200), EntryResult::kEntered);
    ASSERT_EQ(rooms.enter(100002, {2, 7}, 200), EntryResult::kEntered);
    struct Case {
        int32_t user;
        RoomKey room;
        int64_t silver;
        EntryResult expected;
    };
    const Case cases[] = {
        {100003, {9, 1}, 5000, EntryResult::kUnknownRoom},  // no server record
        {100003, {2, 99}, 5000, EntryResult::kUnknownRoom},
        {100003, {2, 8}, 1999, EntryResult::kTooLittleSilver},
        {100001, {2, 8}, 5000, EntryResult::kInAnotherRoom},
        {700003, {2, 8}, 0, EntryResult::kEntered},  // staff: no silver needed
        {100003, {2, 7}, 199, EntryResult::kTooLittleSilver},
        {100004, {2, 7}, 5000, EntryResult::kEntered},  // the third and last place
        {100005, {2, 7}, 5000, EntryResult::kFull},
        {700004, {2, 7}, 0, EntryResult::kEntered},  // staff: past the places too
    };
    for (const Case& c : cases)
        EXPECT_EQ(rooms.enter(c.user, c.room, c.silver), c.expected)
            << c.user << " " << c.room.server << "/" << c.room.room;
    EXPECT_EQ(rooms.count({2, 7}), 4);
    EXPECT_EQ(rooms.total(), 5);

    EXPECT_EQ(rooms.leave(100001), (RoomKey{2, 7}));
    EXPECT_EQ(rooms.leave(100001), std::nullopt);  // leaving twice counts once
    EXPECT_EQ(rooms.count({2, 7}), 3);
    EXPECT_EQ(rooms.total(), 4);
    EXPECT_EQ(rooms.roomOf(100001), std::nullopt);
    EXPECT_EQ(rooms.enter(100001, {2, 8}, 2000), EntryResult::kEntered);
}

}  // namespace
}  // namespace centre

// Room entry, count update, game start and leave messages against the layouts' fields.
#include <gtest/gtest.h>

#include "net/messages/room_entry.h"

namespace net {
namespace {

TEST(RoomEntryDefinition, RequestFieldsSitWhereTheServerReadsThem) {
    room_entry::Request request{100001, 1, 3, 2, 17, "acc", "pw"};
    // server, room and face land at ints[2], ints[3] and ints[6]; ints[4] and ints[5] stay zero,
    // and the request type is 31.
    EnterRoomRequest layout = room_entry::ToLayout(request);
    EXPECT_EQ(layout.type, 31);
    EXPECT_EQ(layout.userNumber, 100001);
    EXPECT_EQ(layout.ints, (std::array<int32_t, 7>{1, 1, 3, 2, 0, 0, 17}));
    EXPECT_EQ(layout.first, "acc");
    EXPECT_EQ(layout.second, "pw");
    // FromLayout reads the same positions back, so a round trip returns every field.
    const auto read = room_entry::FromLayout(layout);
    EXPECT_EQ(read.server, 3);
    EXPECT_EQ(read.room, 2);
    EXPECT_EQ(read.face, 17);
    EXPECT_EQ(read.gender, 1);
    EXPECT_EQ(read.userNumber, 100001);
}

TEST(RoomEntryDefinition, ReplySplitsAtTheFirstHash) {
    struct Case {
        std::string text, message, link;
        bool entered;
    };
    // The reply text splits at the first '#': the message is before it and the link is everything
    // after, later '#' included. With no '#' the link is "NULL", and only the text "1" counts as
    // entered.
    const Case cases[] = {
        {"1", "1", "NULL", true},
        {"full#NULL", "full", "NULL", false},
        {"no address", "no address", "NULL", false},
        {"money#http://h:1/a#b", "money", "http://h:1/a#b", false},
    };
    for (const Case& c : cases) {
        const auto reply = room_entry::FromLayout(room_entry::ToLayout(room_entry::Reply{c.text}));
        EXPECT_EQ(reply.entered(), c.entered) << c.text;
        EXPECT_EQ(reply.message(), c.message) << c.text;
        EXPECT_EQ(reply.link(), c.link) << c.text;
    }
    // Refusal appends "#NULL", so its message reads back with no link.
    EXPECT_EQ(room_entry::Refusal("full").text, "full#NULL");
}

TEST(RoomEntryDefinition, CountUpdateAndGameStartFields) {
    const room_entry::CountUpdate update{3, 2, 40, 7, 100005, true};
    // The six fields fill ints 0..5 in declaration order, with the trailing bool written as 1,
    // under type 68.
    RoomCountUpdate counts = room_entry::ToLayout(update);
    EXPECT_EQ(counts.type, 68);
    EXPECT_EQ(counts.ints, (std::array<int32_t, 6>{3, 2, 40, 7, 100005, 1}));
    EXPECT_EQ(room_entry::FromLayout(counts), update);

    const room_entry::GameStart start{4, 1, 3, 2, 100005, "nick"};
    // GameStart puts table, seat, server and room in ints 0..3 and the user number as decimal text
    // in texts[0], under type 64.
    GameStartMessage message = room_entry::ToLayout(start);
    EXPECT_EQ(message.type, 64);
    EXPECT_EQ(message.ints[0], 4);  // table
    EXPECT_EQ(message.ints[1], 1);  // seat
    EXPECT_EQ(message.ints[2], 3);  // server
    EXPECT_EQ(message.ints[3], 2);  // room
    EXPECT_EQ(message.texts[0], "100005");
    EXPECT_EQ(room_entry::FromLayout(message), start);

    // The leave notice, type 41, carries only the user number, which LeavingUser reads back.
    LeaveRoomNotice leave = room_entry::MakeLeaveNotice(100005);
    EXPECT_EQ(leave.type, 41);
    EXPECT_EQ(room_entry::LeavingUser(leave), 100005);
}

}  // namespace
}  // namespace net

/*
 * Checks how a seated player's name colour and text are chosen from the room model. The cases
 * cover own seat against others, friends and the black list, VIP level, and room kind 5, where
 * only staff see names. They also check the five-step multicolour sequence.
 */
#include "hall/room/logic/name_colours.h"

#include <gtest/gtest.h>

#include "tests/hall/room/table_room_fixture.h"

namespace hall::room {
namespace {

using testing::kOwnNumber;
using testing::kStaffNumber;
using testing::OpenRoom;
using testing::Seat;

// Own colours follow model.own.vip and others follow the seat's vip. VIP 4 turns multicolour for
// both. Friend and black list override VIP, since a VIP 3 friend and a VIP 4 blacklisted player
// still get fixed colours.
TEST(NameColours, ByWhoSitsThere) {
    enum Who { kOwn, kOther, kFriend, kBlack };
    struct Case {
        int kind;
        Who who;
        uint8_t vip;
        ColorRef colour;
        bool multicolour;
    } cases[] = {
        {0, kOwn, 0, 0xFFFF33, false},
        {0, kOwn, 1, 0xFF9210, false},
        {1, kOwn, 2, 0x00B3FF, false},
        {4, kOwn, 3, 0x8000FF, false},
        {0, kOwn, 4, 0, true},
        {0, kOther, 0, 0xFFFFFF, false},
        {0, kOther, 1, 0xFCC465, false},
        {0, kOther, 2, 0x00B3FF, false},
        {0, kOther, 3, 0x8000FF, false},
        {0, kOther, 4, 0, true},
        {0, kFriend, 3, 0x0000FF, false},
        {0, kBlack, 4, 0x717171, false},
    };
    for (const Case& c : cases) {
        RoomModel model;
        OpenRoom(model, c.kind);
        const int32_t number = c.who == kOwn ? kOwnNumber : 555;
        if (c.who == kOwn) model.own.vip = c.vip;
        if (c.who == kFriend) model.addFriend(number);
        if (c.who == kBlack) model.addBlack(number);
        // For the own seat the seat vip is 0, so only model.own.vip can decide its colour.
        Seat(model, 0, 0, number, SeatState::kSeated, 1, c.who == kOwn ? 0 : c.vip);
        const auto colour = SeatNameColour(model, model.tables[0].seats[0]);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(colour->multicolour, c.multicolour) << c.who << " vip " << int(c.vip);
        if (!c.multicolour) EXPECT_EQ(colour->colour, c.colour) << c.who << " vip " << int(c.vip);
        // The shadow is 0x000000 in every case.
        EXPECT_EQ(colour->shadow, 0x000000u);
    }
}

// With automatic seating only staff see names: their own in 0xFFFF33, the others white.
TEST(NameColours, AutomaticSeatingShowsNamesToStaffOnly) {
    // In a kind 5 room an ordinary user gets no colour even for someone else's seat.
    RoomModel user;
    OpenRoom(user, 5);
    Seat(user, 0, 1, 555, SeatState::kSeated);
    EXPECT_FALSE(SeatNameColour(user, user.tables[0].seats[1]).has_value());

    RoomModel staff;
    OpenRoom(staff, 5, 50, kStaffNumber);
    staff.own.vip = 4;
    Seat(staff, 0, 0, kStaffNumber, SeatState::kSeated);
    Seat(staff, 0, 1, 555, SeatState::kSeated, 1, 2);
    EXPECT_EQ(SeatNameColour(staff, staff.tables[0].seats[0])->colour, 0xFFFF33u);
    EXPECT_FALSE(SeatNameColour(staff, staff.tables[0].seats[0])->multicolour);
    EXPECT_EQ(SeatNameColour(staff, staff.tables[0].seats[1])->colour, 0xFFFFFFu);
    // A free seat gives no colour even for staff.
    EXPECT_FALSE(SeatNameColour(staff, staff.tables[0].seats[2]).has_value());  // free
}

TEST(NameColours, TextsAndTheMulticolourCycle) {
    RoomModel model;
    OpenRoom(model);
    Seat(model, 0, 0, 555, SeatState::kSeated);
    // With the nickname cleared the expected text is model.own.name, while a free seat gives an
    // empty QString.
    model.tables[0].seats[0].nickname.clear();
    EXPECT_EQ(SeatNameText(model, model.tables[0].seats[0]), model.own.name);
    EXPECT_EQ(SeatNameText(model, model.tables[0].seats[1]), QString());
    // Index 4 repeats index 0, so the sequence has four colours before it starts over.
    const ColorRef cycle[] = {0x9B78F0, 0xF07DAA, 0x1EC81E, 0x28D7E6, 0x9B78F0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MulticolourAt(i), cycle[i]) << i;
}

}  // namespace
}  // namespace hall::room

// Settings, lists and automatic seating through the room.
#include <gtest/gtest.h>

#include "net/gbk.h"
#include "tests/centre/room_test_support.h"

namespace centre {
namespace {

using namespace net::room;
using centre_test::kAutoRoom;
using centre_test::kFreeRoom;
using centre_test::kMatchRoom;
using centre_test::RoomFixture;

// Each case sends one settings change and collects the kMsg120 answers: 0 for each refused
// setting, 1 for the accepted one, and no answer when the request claims another user's number.
// Only the last case is accepted, so it alone shapes what is read back.
TEST(RoomRequests, SettingsAreCheckedStoredAndGivenBack) {
    RoomFixture f;
    f.addAccount(100001, "甲", 5000);
    f.open(100001, kFreeRoom);
    // The six Chinese characters become 12 GBK bytes, one under the 13-byte password that the
    // first case expects to be refused.
    const TableSettings good{"", "k", net::Utf8ToGbk("六个汉字密码"), 1, 0, 1, 1};
    struct Case {
        const char* what;
        TableSettings settings;
        int32_t asUser;
        std::optional<int32_t> result;  // nullopt: no answer
    };
    // Copies the baseline and applies one change, so each case differs from accepted settings in a
    // single field and a refusal points at that field.
    auto with = [&](auto change) {
        TableSettings s = good;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"password of 13 bytes", with([](auto& s) { s.password = std::string(13, 'x'); }), 0, 0},
        {"boss key of two characters", with([](auto& s) { s.bossKey = "ab"; }), 0, 0},
        {"boss key a control byte", with([](auto& s) { s.bossKey = "\x01"; }), 0, 0},
        {"invitations 3", with([](auto& s) { s.invitations = 3; }), 0, 0},
        {"flag 2", with([](auto& s) { s.allowBlackListed = 2; }), 0, 0},
        {"password not GBK", with([](auto& s) { s.password = "\x81"; }), 0, 0},
        {"another user's number", good, 100002, std::nullopt},
        {"twelve bytes, one Chinese key", with([](auto& s) { s.bossKey = net::Utf8ToGbk("老"); }),
         0, 1},
    };
    for (const Case& c : cases) {
        // Cleared before each case so the answers counted belong to that case alone.
        f.clearInboxes();
        // An asUser of 0 sends under the sender's own number; any other value makes the request
        // speak for someone else.
        auto message = ToChange(c.settings, c.asUser ? c.asUser : 100001);
        f.send(100001, message);
        const auto results = f.inbox(100001).all<net::IntBody>(net::msg::kMsg120);
        if (!c.result) {
            EXPECT_TRUE(results.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].value, *c.result) << c.what;
    }
    f.clearInboxes();
    auto ask = AskSettingsRequest(100001, "甲");
    // Sent on slot 3 rather than the slot 7 recorded at open, to show that the kMsg122 reply
    // follows the asking request's slot.
    f.send(100001, ask, 3);
    const auto stored = f.inbox(100001).all<net::GeneralBody>(net::msg::kMsg122);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].routeSlot, 3);  // the asking window's slot
    // The read-back is the baseline plus the Chinese boss key from the accepted case, so none of
    // the refused changes were stored.
    TableSettings expected = good;
    expected.name.clear();
    expected.bossKey = net::Utf8ToGbk("老");
    EXPECT_EQ(SettingsFrom(stored[0]), expected);
}

TEST(RoomRequests, FriendAndBlackListsAreKeptPerAccount) {
    RoomFixture f;
    for (int32_t n : {100001, 100002, 100003}) f.addAccount(n, "u" + std::to_string(n), 5000);
    f.open(100001, kFreeRoom);
    auto act = [&](ListAction a, int32_t other, int32_t asUser = 100001) {
        auto message = ToLayout(a, UserAction{asUser, other, kFreeRoom.server, kFreeRoom.room});
        f.send(100001, message);
    };
    act(ListAction::kAddFriend, 100002);
    act(ListAction::kAddFriend, 100003);
    act(ListAction::kAddBlack, 100002);          // leaves the friends
    act(ListAction::kAddFriend, 999999);         // no such account
    act(ListAction::kAddFriend, 100001);         // not oneself
    act(ListAction::kAddBlack, 100003, 100002);  // not for somebody else
    // Of the six actions, the unknown account, the self-add and the action sent under 100002's
    // number changed nothing.
    EXPECT_EQ(f.store.list(100001, UserListKind::kFriends), std::vector<int32_t>{100003});
    EXPECT_EQ(f.store.list(100001, UserListKind::kBlack), std::vector<int32_t>{100002});
    act(ListAction::kRemoveBlack, 100002);
    EXPECT_TRUE(f.store.list(100001, UserListKind::kBlack).empty());
    // The next page of the room gets the lists.
    f.clearInboxes();
    // Reopening and asking for the room state delivers the friend list as a single kMsg133 integer
    // list.
    f.open(100001, kFreeRoom);
    auto state = RoomStateRequest(centre_test::kTables, {kFreeRoom.server, kFreeRoom.room});
    f.send(100001, state);
    const auto friends = f.inbox(100001).all<net::IntListBody>(net::msg::kMsg133);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].values, std::vector<int32_t>{100003});
}

TEST(RoomRequests, TheServerSeatsUsersInAutomaticAndMatchRooms) {
    RoomFixture f;
    for (int32_t n : {100001, 100002, 100003, 100004})
        f.addAccount(n, "u" + std::to_string(n), 5000);
    // The seat action carries only the user and room, with no table or seat chosen, and the room
    // picks the seat.
    auto autoSeat = [&](int32_t user, centre::RoomKey room) {
        SeatAction a;
        a.userNumber = user;
        a.server = room.server;
        a.room = room.room;
        auto message = ToAutoSeat(a);
        f.send(user, message);
    };
    f.open(100001, kAutoRoom);
    f.open(100002, kAutoRoom);
    autoSeat(100001, kAutoRoom);
    autoSeat(100002, kAutoRoom);
    // The first two arrivals fill table 0 in seat order: 0, then 1.
    EXPECT_EQ(f.rooms.seatOf(100001), std::make_pair(0, 0));
    EXPECT_EQ(f.rooms.seatOf(100002), std::make_pair(0, 1));
    // Without a ready button the hall is prompted to get ready.
    const auto prompts = f.inbox(100002).all<net::TwoIntTextBody>(net::msg::kMsg199);
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().first, kReadyPrompt);
    EXPECT_EQ(prompts.back().text, "0");
    // A free seat request is not for these rooms.
    f.sit(100001, 3, 0);
    EXPECT_EQ(f.rooms.seatOf(100001), std::make_pair(0, 0));
    // Match rooms ready the players themselves and start as soon as enough sit.
    f.open(100003, kMatchRoom);
    f.open(100004, kMatchRoom);
    autoSeat(100003, kMatchRoom);
    // One seated player is below the game's minimum of two from RoomGameList, so nothing starts
    // until the second arrives.
    EXPECT_TRUE(f.games.starts.empty());
    autoSeat(100004, kMatchRoom);
    ASSERT_EQ(f.games.starts.size(), 1u);
    EXPECT_EQ(f.games.starts[0].room, kMatchRoom);
    // After the game the players are let go and ask again (71 to each player).
    f.rooms.finished({kMatchRoom, 0, {{100003, 0, 10, true, 8}, {100004, 1, -10, false, 4}}});
    EXPECT_FALSE(f.rooms.seatOf(100003));
    const auto released = f.inbox(100003).all<net::GeneralBody>(net::msg::kMsg71);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].userNumber, 100003);
    EXPECT_EQ(f.inbox(100004).all<net::GeneralBody>(net::msg::kMsg71).size(), 1u);
}

}  // namespace
}  // namespace centre

// Seat requests against the room's rules, and the user list cut into records.
#include <gtest/gtest.h>

#include <set>

#include "centre/game/room_parts.h"
#include "net/gbk.h"
#include "tests/centre/room_test_support.h"

namespace centre {
namespace {

using namespace net::room;
using centre_test::kFreeRoom;
using centre_test::RoomFixture;

std::optional<SitReply> LastSitReply(const centre_test::Inbox& inbox) {
    auto replies = inbox.all<net::WideIntTextBody>(net::msg::kMsg67);
    if (replies.empty()) return std::nullopt;
    return FromLayout67(replies.back());
}

TEST(RoomSeating, SeatRequestsAreAnsweredByTheRoomsRules) {
    RoomFixture f;
    // Occupants: 100001 (blue member) locks table 1 with a password; 100002 and 100003 play
    // at table 2; 100004 at table 3 keeps 100014 away by its black list; 100005 at table 4 is
    // on 100015's black list; 100006 at table 5 shares an address with 100016 and refuses it;
    // 100007 at table 0 seat 0.
    f.addAccount(100001, "蓝色", 5000, 1);
    for (int32_t n :
         {100002, 100003, 100004, 100005, 100006, 100007, 100010, 100011, 100014, 100015, 100016})
        f.addAccount(n, "玩家" + std::to_string(n), 5000);
    f.addAccount(100012, "穷人", 199);
    f.addAccount(700000, "客服00", 0);
    f.store.setSettings(100004, {"", "", 0, 1, 0, 0});
    f.store.addToList(100004, UserListKind::kBlack, 100014);
    f.store.setSettings(100015, {"", "", 0, 1, 0, 0});
    f.store.addToList(100015, UserListKind::kBlack, 100005);
    f.store.setSettings(100006, {"", "", 0, 0, 1, 0});
    for (int32_t n : {100001, 100002, 100003, 100004, 100005, 100007, 100010, 100011, 100012,
                      100014, 100015, 700000})
        f.open(n, kFreeRoom);
    f.open(100006, kFreeRoom, 7, "10.0.0.9");
    f.open(100016, kFreeRoom, 7, "10.0.0.9");
    f.sit(100001, 1, 0, "secret");
    f.sit(100002, 2, 0);
    f.sit(100003, 2, 1);
    f.ready(100002);
    f.ready(100003);
    ASSERT_EQ(f.games.starts.size(), 1u);
    f.sit(100004, 3, 0);
    f.sit(100005, 4, 0);
    f.sit(100006, 5, 0);
    f.sit(100007, 0, 0);

    struct Case {
        const char* what;
        int32_t user;
        int32_t table, seat;
        const char* password;
        int32_t asUser;
        std::optional<int32_t> code;  // nullopt: no answer at all
    };
    const Case cases[] = {
        {"taken seat", 100010, 0, 0, "", 0, kSitSeatTaken},
        {"wrong password", 100010, 1, 1, "Secret", 0, kSitSeatTaken},
        {"right password", 100011, 1, 1, "secret", 0, kSitAccepted},
        {"too little silver", 100012, 6, 0, "", 0, kSitTooLittleSilver},
        {"table in a game", 100010, 2, 2, "", 0, kSitSeatTaken},
        {"staff at a table in a game", 700000, 2, 2, "", 0, kSitStaffWatch},
        {"occupant's black list", 100014, 3, 1, "", 0, kSitBlackListed},
        {"own black list", 100015, 4, 1, "", 0, kSitBlackListed},
        {"occupant refuses its own address", 100016, 5, 1, "", 0, kSitSameAddress},
        {"table past the last", 100010, centre_test::kTables, 0, "", 0, std::nullopt},
        {"negative table", 100010, -1, 0, "", 0, std::nullopt},
        {"seat past the game's seats", 100010, 7, 4, "", 0, std::nullopt},
        {"another user's number", 100010, 7, 0, "", 100007, std::nullopt},
        {"free table", 100010, 7, 0, "", 0, kSitAccepted},
    };
    for (const Case& c : cases) {
        f.clearInboxes();
        f.sit(c.user, c.table, c.seat, c.password, c.asUser);
        const auto reply = LastSitReply(f.inbox(c.user));
        if (!c.code) {
            EXPECT_FALSE(reply) << c.what;
            EXPECT_EQ(f.inbox(c.user).count(net::msg::kMsg58), 0u) << c.what;
            continue;
        }
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->result, *c.code) << c.what;
        EXPECT_EQ(reply->table, c.table) << c.what;
        // Only an accepted request seats anybody.
        const bool seated = f.rooms.seatOf(c.user) == std::make_pair(c.table, c.seat);
        EXPECT_EQ(seated, *c.code == kSitAccepted) << c.what;
    }
    // The password went with the accepted reply, and the owner is the one who set it.
    f.clearInboxes();
    f.sit(100011, 1, 2, "");  // a move at the own table asks for nothing
    const auto moved = LastSitReply(f.inbox(100011));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->result, kSitAccepted);
    EXPECT_EQ(moved->text, "secret");
    EXPECT_EQ(moved->passwordOwner, 100001);
}

TEST(RoomSeating, OnlyMembersLockATableAndTheLockGoesWithItsOwner) {
    RoomFixture f;
    f.addAccount(100001, "蓝色", 5000, 1);
    f.addAccount(100002, "普通", 5000);
    f.addAccount(100003, "旁人", 5000);
    for (int32_t n : {100001, 100002, 100003}) f.open(n, kFreeRoom);
    f.sit(100002, 0, 0, "nope");  // no membership: no lock
    EXPECT_TRUE(f.rooms.tables(kFreeRoom)->table(0).password.empty());
    f.sit(100001, 1, 0, "lock");
    EXPECT_EQ(f.rooms.tables(kFreeRoom)->table(1).password, "lock");
    f.sit(100003, 1, 1, "lock");
    f.clearInboxes();
    f.stand(100001);
    EXPECT_TRUE(f.rooms.tables(kFreeRoom)->table(1).password.empty());
    // The room hears of it (59), the stander included.
    EXPECT_EQ(f.inbox(100003).count(net::msg::kMsg59), 1u);
    EXPECT_EQ(f.inbox(100001).count(net::msg::kMsg59), 1u);
}

TEST(RoomSeating, AUserListOfThreeHundredFitsRecordsNumberedFromOne) {
    std::vector<RoomUserEntry> users;
    for (int32_t i = 0; i < 300; ++i) {
        RoomUserEntry u;
        u.userNumber = 100000 + i;
        u.name = std::string(20, 'n');  // the longest nickname
        u.levelTitle = net::Utf8ToGbk("大师");
        users.push_back(u);
    }
    const auto parts = UserListParts(users);
    ASSERT_GT(parts.size(), 1u);
    std::set<int32_t> seen;
    for (size_t i = 0; i < parts.size(); ++i) {
        net::Msg55 part = parts[i];
        part.packHeader();
        EXPECT_TRUE(part.fitsWire()) << "part " << i + 1 << " is " << part.length << " bytes";
        EXPECT_EQ(part.second, static_cast<int32_t>(i) + 1);
        for (const auto& e : FromLayout55(part).users)
            EXPECT_TRUE(seen.insert(e.userNumber).second);
    }
    EXPECT_EQ(seen.size(), 300u);
    // An empty room still answers with one (empty) part.
    EXPECT_EQ(UserListParts({}).size(), 1u);
}

}  // namespace
}  // namespace centre

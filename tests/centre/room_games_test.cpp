// A table's game through the room: tickets, the start, the booked outcome, leaving, link loss.
#include <gtest/gtest.h>

#include "net/gbk.h"
#include "tests/centre/room_test_support.h"

namespace centre {
namespace {

using namespace net::room;
using centre_test::kFreeRoom;
using centre_test::RoomFixture;

constexpr int32_t kA = 100001, kB = 100002, kC = 100003, kWatcher = 100009;
constexpr uint8_t kSlotA = 5, kSlotB = 6, kSlotC = 8, kSlotW = 9;

// A, B and C in the free room with their own route slots, and a watcher who does not sit.
struct Table : RoomFixture {
    Table() {
        addAccount(kA, "甲", 5000);
        addAccount(kB, "乙", 5000);
        addAccount(kC, "丙", 5000);
        addAccount(kWatcher, "看客", 5000);
        open(kA, kFreeRoom, kSlotA);
        open(kB, kFreeRoom, kSlotB);
        open(kC, kFreeRoom, kSlotC);
        open(kWatcher, kFreeRoom, kSlotW);
    }
    int32_t ticketOf(int32_t user) {
        const auto seat = rooms.seatOf(user);
        return seat ? rooms.tables(kFreeRoom)->seat(seat->first, seat->second).ticket : 0;
    }
    std::vector<SeatEvent> events(int32_t user, int32_t type) {
        std::vector<SeatEvent> out;
        for (const auto& l : inbox(user).all<net::GeneralBody>(type))
            out.push_back(SeatEventFrom(l));
        return out;
    }
    uint8_t slotOf(int32_t user) {
        return user == kA ? kSlotA : user == kB ? kSlotB : user == kC ? kSlotC : kSlotW;
    }
    // Every packet that went to the user carried the slot of its 25, but for the lobby's 101.
    void expectRoomSlots(int32_t user) {
        for (const auto& p : inbox(user).packets)
            if (!(p.type == net::msg::kMsg101 && p.routeSlot == 0))
                EXPECT_EQ(p.routeSlot, slotOf(user)) << "type " << p.type << " to " << user;
    }
    void startAB() {
        sit(kA, 0, 0);
        sit(kB, 0, 1);
        ready(kA);
        ready(kB);
    }
};

TEST(RoomGames, TheTicketGoesOnlyToItsOwner) {
    Table t;
    t.sit(kA, 0, 0);
    const int32_t ticket = t.ticketOf(kA);
    ASSERT_GT(ticket, 0);
    ASSERT_EQ(t.events(kA, net::msg::kMsg58).size(), 1u);
    EXPECT_EQ(t.events(kA, net::msg::kMsg58)[0].gameValue, ticket);
    EXPECT_EQ(t.events(kB, net::msg::kMsg58)[0].gameValue, 0);
    EXPECT_EQ(t.events(kWatcher, net::msg::kMsg58)[0].gameValue, 0);
    // In the user list too: A's own entry has it, nobody else's copy does.
    for (int32_t user : {kA, kWatcher}) {
        t.clearInboxes();
        t.open(user, kFreeRoom, t.slotOf(user));  // the page opens again: the state once more
        auto request = RoomStateRequest(centre_test::kTables, {kFreeRoom.server, kFreeRoom.room});
        t.send(user, request, t.slotOf(user));
        int32_t seen = -1;
        for (const auto& part : t.inbox(user).all<net::UserListBody>(net::msg::kMsg55))
            for (const auto& e : FromLayout55(part).users)
                if (e.userNumber == kA) seen = e.gameValue;
        EXPECT_EQ(seen, user == kA ? ticket : 0) << user;
    }
    // A new seating draws a new ticket.
    t.sit(kA, 1, 0);
    EXPECT_NE(t.ticketOf(kA), ticket);
}

TEST(RoomGames, EverybodyReadyStartsTheGameForThePlayersAndTellsTheRoom) {
    Table t;
    t.sit(kA, 0, 0);
    t.sit(kB, 0, 1);
    t.ready(kA);
    EXPECT_TRUE(t.games.starts.empty());  // B is not ready yet
    EXPECT_EQ(t.inbox(kWatcher).count(net::msg::kMsg65), 1u);
    t.ready(kB);
    ASSERT_EQ(t.games.starts.size(), 1u);
    const auto& start = t.games.starts[0];
    EXPECT_EQ(start.table, 0);
    EXPECT_EQ(start.stake, centre_test::kStake);
    ASSERT_EQ(start.players.size(), 2u);
    EXPECT_EQ(start.players[0].user, kA);
    EXPECT_EQ(start.players[0].ticket, t.ticketOf(kA));
    EXPECT_EQ(start.players[1].user, kB);
    for (int32_t user : {kA, kB}) {
        const auto starts = t.events(user, net::msg::kGameStartMessage);
        ASSERT_EQ(starts.size(), 1u) << user;
        EXPECT_EQ(starts[0].seat, user == kA ? 0 : 1);
        EXPECT_EQ(starts[0].gameValue, t.ticketOf(user));
        // The own start comes before the table's: a hall that saw the table playing would
        // take the start as a repeat.
        const auto& packets = t.inbox(user).packets;
        auto first = [&](int32_t type) {
            return std::find_if(packets.begin(), packets.end(),
                                [&](const net::Packet& p) { return p.type == type; });
        };
        EXPECT_LT(first(net::msg::kGameStartMessage), first(net::msg::kMsg66));
    }
    EXPECT_EQ(t.inbox(kWatcher).count(net::msg::kGameStartMessage), 0u);
    EXPECT_EQ(t.inbox(kWatcher).count(net::msg::kMsg66), 1u);
    for (int32_t user : {kA, kB, kC, kWatcher}) t.expectRoomSlots(user);
}

// Games whose program starts when the player sits have no ready button: sitting is being ready.
TEST(RoomGames, AGameThatStartsOnSittingStartsWhenEnoughSit) {
    for (uint8_t mode : {2, 12}) {
        RoomFixture f(centre_test::kTables, {}, mode);
        f.addAccount(kA, "甲", 5000);
        f.addAccount(kB, "乙", 5000);
        f.open(kA, kFreeRoom, kSlotA);
        f.open(kB, kFreeRoom, kSlotB);
        f.sit(kA, 0, 0);
        EXPECT_TRUE(f.games.starts.empty()) << int(mode);  // one player is not enough
        EXPECT_EQ(f.inbox(kB).count(net::msg::kMsg65), 1u) << int(mode);
        f.sit(kB, 0, 1);
        ASSERT_EQ(f.games.starts.size(), 1u) << int(mode);
        EXPECT_EQ(f.games.starts[0].players.size(), 2u);
        EXPECT_EQ(f.inbox(kA).count(net::msg::kGameStartMessage), 1u);
    }
}

TEST(RoomGames, TheOutcomeIsBookedInOneGoWithSilverConserved) {
    Table t;
    t.sit(kC, 0, 2);
    t.startAB();  // C is not ready: no start yet
    ASSERT_TRUE(t.games.starts.empty());
    t.ready(kC);
    ASSERT_EQ(t.games.starts.size(), 1u);
    // C holds less than the stake by the time the game ends (a transfer, say).
    t.db.prepare("UPDATE accounts SET silver = 4 WHERE number = ?1").bind(1, int64_t{kC}).run();
    const int64_t before = t.silver(kA) + t.silver(kB) + t.silver(kC) + t.houseSilver();
    t.clearInboxes();
    GameOutcome outcome{kFreeRoom,
                        0,
                        {{kA, 0, 20, true, 11},
                         {kB, 1, -10, false, 5},
                         {kC, 2, -10, false, 3},
                         {kWatcher, 3, 500, true, 12}}};
    t.rooms.finished(outcome);
    // C paid what it had; A won what was paid; the watcher, no player, got nothing.
    EXPECT_EQ(t.silver(kA), 5014);
    EXPECT_EQ(t.silver(kB), 4990);
    EXPECT_EQ(t.silver(kC), 0);
    EXPECT_EQ(t.silver(kWatcher), 5000);
    EXPECT_EQ(t.silver(kA) + t.silver(kB) + t.silver(kC) + t.houseSilver(), before);
    EXPECT_EQ(t.store.figures(kA, 1), (GameFigures{1, 0, 0, 0, kScoreForWin, kRatingForWin}));
    EXPECT_EQ(t.store.figures(kB, 1).losses, 1);
    EXPECT_EQ(t.store.figures(kWatcher, 1), GameFigures{});
    // The room sees the table end and the new figures; each player's lobby its silver.
    for (int32_t user : {kA, kB, kC, kWatcher}) {
        EXPECT_EQ(t.inbox(user).count(net::msg::kMsg76), 1u);
        bool sawA = false;
        for (const auto& p : t.inbox(user).all<net::TwoTextNineIntBody>(net::msg::kMsg101)) {
            const auto f = FromLayout101(p);
            if (f.userNumber == kA && p.routeSlot == t.slotOf(user)) sawA = f.silver == 5014;
        }
        EXPECT_TRUE(sawA) << user;
        t.expectRoomSlots(user);
    }
    for (int32_t player : {kA, kB, kC}) {
        bool lobby = false;
        for (const auto& p : t.inbox(player).all<net::TwoTextNineIntBody>(net::msg::kMsg101))
            lobby = lobby || (p.routeSlot == 0 && FromLayout101(p).userNumber == player);
        EXPECT_TRUE(lobby) << player;
    }
    EXPECT_EQ(t.rooms.tables(kFreeRoom)->table(0).seats[0].state, kSeated);
    // A second report of the same game books nothing.
    t.rooms.finished(outcome);
    EXPECT_EQ(t.silver(kA), 5014);
}

TEST(RoomGames, LeavingDuringAGameLosesItAndTheRoomIsTold) {
    Table t;
    t.sit(kC, 0, 2);
    t.startAB();
    t.ready(kC);
    ASSERT_EQ(t.games.starts.size(), 1u);
    t.clearInboxes();
    t.stand(kC);
    ASSERT_EQ(t.games.left.size(), 1u);
    EXPECT_EQ(t.games.left[0], std::make_pair(0, kC));
    const auto left = t.events(kWatcher, net::msg::kMsg71);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].headerUser, kC);
    EXPECT_EQ(left[0].seat, 2);
    EXPECT_EQ(left[0].playersLeft, 2);
    EXPECT_EQ(t.inbox(kWatcher).count(net::msg::kMsg59), 0u);
    // B leaves the room altogether: its game is lost too, and the room hears it is gone.
    t.clearInboxes();
    t.rooms.leave(kB);
    ASSERT_EQ(t.games.left.size(), 2u);
    EXPECT_EQ(t.events(kA, net::msg::kMsg71).size(), 1u);
    const auto gone = t.inbox(kA).all<net::TwoIntTextBody>(net::msg::kMsg199);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].userNumber, kB);
    EXPECT_EQ(gone[0].first, kLinkLost);
    EXPECT_EQ(gone[0].routeSlot, kSlotA);
    // The game's outcome books the leavers as escaped losers.
    t.rooms.finished(
        {kFreeRoom, 0, {{kA, 0, 20, true, 9}, {kB, 1, -10, false, 0}, {kC, 2, -10, false, 0}}});
    EXPECT_EQ(t.silver(kA), 5020);
    EXPECT_EQ(t.store.figures(kC, 1).escapes, 1);
    EXPECT_EQ(t.store.figures(kB, 1).losses, 1);
}

TEST(RoomGames, AnIdlePlayerAtAReadyTableIsStoodUp) {
    Table t;
    t.sit(kA, 0, 0);
    t.sit(kB, 0, 1);
    t.ready(kA);
    t.rooms.tick();
    t.now += std::chrono::seconds(59);
    t.rooms.tick();
    EXPECT_TRUE(t.rooms.seatOf(kB));
    t.now += std::chrono::seconds(2);
    t.rooms.tick();
    EXPECT_FALSE(t.rooms.seatOf(kB));
    EXPECT_EQ(t.inbox(kB).count(net::msg::kMsg27), 1u);
    EXPECT_EQ(t.inbox(kWatcher).count(net::msg::kMsg59), 1u);
    EXPECT_TRUE(t.rooms.seatOf(kA));
}

TEST(RoomGames, KickingFollowsTheMemberTiers) {
    RoomFixture f;
    f.addAccount(100001, "蓝", 5000, 1);
    f.addAccount(100002, "黄", 5000, 2);
    f.addAccount(100003, "无", 5000, 0);
    f.addAccount(700000, "客服", 0);
    for (int32_t n : {100001, 100002, 100003, 700000}) f.open(n, kFreeRoom);
    f.sit(100001, 0, 0);
    f.sit(100003, 0, 1);
    struct Case {
        int32_t kicker, kicked;
        bool stoodUp;
    };
    const Case cases[] = {
        {100003, 100001, false},  // no tier: nobody
        {100001, 100003, true},   // blue over none
    };
    auto kick = [&](int32_t kicker, int32_t kicked) {
        auto message = ToLayout(ListAction::kKick,
                                UserAction{kicker, kicked, kFreeRoom.server, kFreeRoom.room});
        f.send(kicker, message);
    };
    for (const Case& c : cases) {
        kick(c.kicker, c.kicked);
        EXPECT_EQ(!f.rooms.seatOf(c.kicked), c.stoodUp) << c.kicker << " kicks " << c.kicked;
    }
    EXPECT_EQ(f.inbox(100003).count(net::msg::kMsg27), 1u);
    f.sit(700000, 1, 0);
    kick(100002, 700000);  // nobody kicks staff
    EXPECT_TRUE(f.rooms.seatOf(700000));
    kick(100002, 100001);  // yellow over blue
    EXPECT_FALSE(f.rooms.seatOf(100001));
}

}  // namespace
}  // namespace centre

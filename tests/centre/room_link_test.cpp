// The room over real game-server links: route slots, entry and state, link loss and a second
// login of the same account.
#include <gtest/gtest.h>

#include "net/gbk.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room.h"
#include "net/messages/room_entry.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::Client;
using centre_test::RunningCentre;
namespace room = net::room;

// A hall logged in on game server 1 and in room 1 (one table of two seats).
struct Hall {
    Hall(RunningCentre& centre, const char* account, const char* password, int32_t number)
        : link(centre.gameServerPort(1)), number(number) {
        net::game_login::Request login;
        login.userNumber = number;
        login.clientKind = 1;
        login.accountName = account;
        login.password = password;
        auto message = net::game_login::ToLayout(login);
        EXPECT_TRUE(link.send(message));
        auto reply = next(net::msg::kGameServerLoginReply);
        auto values = reply ? net::UnpackAs<net::GameServerLoginReply>(*reply) : std::nullopt;
        EXPECT_TRUE(values && net::login::IsAccepted(values->b2)) << account;
    }
    bool enter() {
        net::room_entry::Request request;
        request.userNumber = number;
        request.server = 1;
        request.room = 1;
        auto message = net::room_entry::ToLayout(request);
        link.send(message);
        auto reply = next(net::msg::kEnterRoomReply);
        return reply &&
               net::room_entry::FromLayout(*net::UnpackAs<net::EnterRoomReply>(*reply)).entered();
    }
    // The next packet of the type; others are skipped. Nothing within the time: null.
    std::unique_ptr<net::Packet> next(int32_t type, int timeoutMs = 3000) {
        for (;;) {
            auto p = link.receive(timeoutMs);
            if (!p || p->type == type) return p;
        }
    }
    void send(net::Packet& message, uint8_t slot) {
        message.routeSlot = slot;
        EXPECT_TRUE(link.send(message));
    }
    Client link;
    int32_t number;
};

TEST(RoomLink, TheRoomSpeaksToEachUserOnTheSlotOfItsPage) {
    RunningCentre centre;
    Hall a(centre, "player0", "Play2026ok", 100000);
    Hall b(centre, "lanzuan", "Blue2026ok", 100001);
    ASSERT_TRUE(a.enter());
    ASSERT_TRUE(b.enter());
    // A page for another room opens nothing.
    auto elsewhere = room::OpenRoomRequest(100000, {1, 2});
    a.send(elsewhere, 4);
    EXPECT_FALSE(a.next(net::msg::kMsg54, 300));
    auto openA = room::OpenRoomRequest(100000, {1, 1});
    a.send(openA, 4);
    auto entered = a.next(net::msg::kMsg54);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->routeSlot, 4);
    EXPECT_EQ(entered->userNumber, 100000);
    auto openB = room::OpenRoomRequest(100001, {1, 1});
    b.send(openB, 6);
    ASSERT_TRUE(b.next(net::msg::kMsg54));
    // A hears of B through B's figures, on A's slot.
    auto figures = a.next(net::msg::kMsg101);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->routeSlot, 4);
    EXPECT_EQ(room::FromLayout101(*net::UnpackAs<net::Msg101>(*figures)).userNumber, 100001);
    auto state = room::RoomStateRequest(1, {1, 1});
    b.send(state, 6);
    auto users = b.next(net::msg::kMsg55);
    ASSERT_TRUE(users);
    EXPECT_EQ(users->routeSlot, 6);
    EXPECT_EQ(room::FromLayout55(*net::UnpackAs<net::Msg55>(*users)).users.size(), 2u);
    ASSERT_TRUE(b.next(net::msg::kMsg134));
    // A sits; B sees it on its own slot.
    room::SitRequest sit;
    sit.userNumber = 100000;
    sit.server = 1;
    sit.room = 1;
    auto sitMessage = room::ToLayout(sit);
    a.send(sitMessage, 4);
    auto reply = a.next(net::msg::kMsg67);
    ASSERT_TRUE(reply);
    EXPECT_EQ(room::FromLayout67(*net::UnpackAs<net::Msg67>(*reply)).result, room::kSitAccepted);
    auto seated = b.next(net::msg::kMsg58);
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->routeSlot, 6);
    // A's link is lost: B learns that A stood up and left.
    a.link.disconnect();
    ASSERT_TRUE(b.next(net::msg::kMsg59));
    auto left = b.next(net::msg::kMsg199);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->routeSlot, 6);
    const auto event = room::FromLayout199(*net::UnpackAs<net::Msg199>(*left));
    EXPECT_EQ(event.userNumber, 100000);
    EXPECT_EQ(event.kind, room::kLinkLost);
    // B logs in from another hall: the old one is told, and the room is free to enter again.
    Hall again(centre, "lanzuan", "Blue2026ok", 100001);
    auto elsewhereLogin = b.next(net::msg::kMsg199);
    ASSERT_TRUE(elsewhereLogin);
    EXPECT_EQ(elsewhereLogin->routeSlot, 6);
    EXPECT_EQ(room::FromLayout199(*net::UnpackAs<net::Msg199>(*elsewhereLogin)).kind,
              room::kLoggedInElsewhere);
    EXPECT_TRUE(again.enter());
}

}  // namespace
}  // namespace centre

// The hall's account requests on a game link against a centre in-process: points and their
// exchange, a transfer, a recharge card and the personal information, each with the 101 that
// keeps the asking dialog's silver current.
#include <gtest/gtest.h>

#include "centre/centre_app.h"
#include "centre/service/service_server.h"
#include "net/gbk.h"
#include "net/messages/account.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::Client;
using centre_test::RunningCentre;
namespace acc = net::account;

// The route slot that send() stamps on every request. Only 101s carrying this slot count as the
// dialog's figures; 101s on other slots are passed over.
constexpr uint8_t kDialogSlot = 7;

// A hall logged in on game server 1 as `account`.
struct Hall {
    // Logs in on game server 1 and fills the AccountContext that every account request here is
    // built from. Server and room are fixed at 1, and the game is left for a test to set.
    Hall(RunningCentre& centre, const char* account, const char* password, int32_t number)
        : client(centre.gameServerPort(1)), number(number), password(password) {
        net::game_login::Request request;
        request.userNumber = number;
        request.clientKind = 1;
        request.accountName = account;
        request.password = password;
        auto message = net::game_login::ToLayout(request);
        EXPECT_TRUE(client.send(message));
        auto reply = client.receiveAs<net::GameServerLoginReply>();
        // A refused login does not stop the constructor; the failure is only recorded, tagged with
        // the account name.
        EXPECT_TRUE(reply && net::login::IsAccepted(reply->b2)) << account;
        context.userNumber = number;
        context.accountName = account;
        context.server = 1;
        context.room = 1;
    }
    template <class M>
    void send(M message) {
        // Overwrites whatever slot the message builder set, so the server's replies come back on
        // kDialogSlot.
        message.routeSlot = kDialogSlot;
        ASSERT_TRUE(client.send(message));
    }
    // The next packet of `type`; the 101s before it are collected.
    std::unique_ptr<net::Packet> next(int32_t type) {
        // Reads until a packet of `type` arrives or receive() times out (3 s by default), so a
        // missing reply costs one time-out and gives null. Every 101 on the dialog slot updates
        // silverSeen on the way, even when `type` is something else, which lets a test check the
        // silver pushed before a result.
        for (auto packet = client.receive(); packet; packet = client.receive()) {
            if (packet->type == net::msg::kMsg101) {
                auto figures = net::UnpackAs<net::Msg101>(*packet);
                if (figures && figures->routeSlot == kDialogSlot)
                    silverSeen = net::room::FromLayout101(*figures).silver;
            }
            if (packet->type == type) return packet;
        }
        return nullptr;
    }
    // The answer to 111 on the dialog's slot (a 101 announced to the lobby may come first).
    int32_t askSilver() {
        send(acc::SilverQuery(context));
        // A 101 on another slot makes the loop ask next() again. -1 means no 101 on the dialog
        // slot arrived before a time-out.
        for (auto packet = next(net::msg::kMsg101); packet; packet = next(net::msg::kMsg101))
            if (packet->routeSlot == kDialogSlot) return silverSeen;
        return -1;
    }
    Client client;
    int32_t number;
    std::string password;
    acc::AccountContext context;
    int32_t silverSeen = -1;
};

// Runs on the centre's loop thread and blocks until it is done, so reading the store does not race
// the server. front() requires the user to have at least one statistics row; that row's game is
// the one whose points are queried.
int32_t FirstGameOf(RunningCentre& centre, int32_t number) {
    int32_t game = 0;
    centre.onLoop([&](CentreApp& app) {
        game = app.serviceServer()->store().statistics(number).front().game;
    });
    return game;
}

TEST(AccountDesk, PointsAreShownOnlyForTheRightPasswordAndExchangedOnce) {
    RunningCentre centre;
    Hall hall(centre, "lanzuan", "Blue2026ok", 100001);
    hall.context.game = FirstGameOf(centre, 100001);
    const int32_t before = hall.askSilver();
    ASSERT_EQ(before, 12000);

    hall.send(acc::PointsQuery(hall.context, "wrong"));
    auto wrong = hall.next(net::msg::kMsg116);
    ASSERT_TRUE(wrong);
    // A wrong password is still answered with a 116, but with 0 points.
    EXPECT_EQ(acc::FromLayout116(*net::UnpackAs<net::Msg116>(*wrong)).points, 0);

    hall.send(acc::PointsQuery(hall.context, hall.password));
    auto shown = hall.next(net::msg::kMsg116);
    ASSERT_TRUE(shown);
    // The third value, 10800, is what the exchange below is expected to add to the silver.
    EXPECT_EQ(acc::FromLayout116(*net::UnpackAs<net::Msg116>(*shown)),
              (acc::GamePoints{100001, 12000, 10800}));

    hall.send(acc::PointsExchange(hall.context, hall.password));
    auto done = hall.next(net::msg::kMsg118);
    ASSERT_TRUE(done);
    EXPECT_EQ(net::UnpackAs<net::Msg118>(*done)->value, 1);
    // With 12000 before, the dialog should already have been told 22800 when the 118 arrives.
    EXPECT_EQ(hall.silverSeen, before + 10800);  // the dialog's 101 came before the result

    hall.send(acc::PointsExchange(hall.context, hall.password));
    auto again = hall.next(net::msg::kMsg118);
    ASSERT_TRUE(again);
    // The second exchange answers 0 and moves nothing, which askSilver confirms. Points are
    // exchanged only once.
    EXPECT_EQ(net::UnpackAs<net::Msg118>(*again)->value, 0);
    EXPECT_EQ(hall.askSilver(), before + 10800);
}

TEST(AccountDesk, TransferMovesSilverLessTheFeeAndRefusesWhatItCannot) {
    RunningCentre centre;
    Hall sender(centre, "lanzuan", "Blue2026ok", 100001);
    Hall receiver(centre, "player0", "Play2026ok", 100000);
    // Both balances are read before any transfer, so the final checks measure only the one case
    // that succeeds.
    const int32_t senderBefore = sender.askSilver(), receiverBefore = receiver.askSilver();
    struct Case {
        const char* to;
        const char* password;
        int32_t amount;
        bool done;
    } cases[] = {
        {"player0", "wrong", 1000, false},     {"nobody", "Blue2026ok", 1000, false},
        {"player0", "Blue2026ok", 0, false},   {"player0", "Blue2026ok", 999999, false},
        {"lanzuan", "Blue2026ok", 10, false},  // to oneself
        {"player0", "Blue2026ok", 1000, true},
    };
    // Each case must produce a 114 with non-empty text, whether refused or done. A missing reply
    // aborts the test, since later cases would read stale packets.
    for (const Case& c : cases) {
        sender.send(acc::ToLayout(acc::Transfer{sender.context, c.to, c.password, c.amount}));
        auto reply = sender.next(net::msg::kMsg114);
        ASSERT_TRUE(reply) << c.to << " " << c.amount;
        const acc::TransferReply r = acc::FromLayout114(*net::UnpackAs<net::Msg114>(*reply));
        EXPECT_EQ(r.done, c.done) << c.to << " " << c.amount;
        EXPECT_FALSE(r.text.empty());
    }
    // Only the last case moves silver. The sender loses the 1000 sent plus 100 more, while the
    // receiver gains exactly 1000.
    EXPECT_EQ(sender.askSilver(), senderBefore - 1000 - 100);
    EXPECT_EQ(receiver.askSilver(), receiverBefore + 1000);
}

TEST(AccountDesk, CardRechargeCreditsOnceAndAnswersWithTheServersText) {
    RunningCentre centre;
    Hall hall(centre, "player0", "Play2026ok", 100000);
    const int32_t before = hall.askSilver();
    const struct {
        const char* number;
        const char* password;
        int32_t status;
    } cases[] = {{"20261200000", "318652", 0},
                 {"202612000001", "000000", 0},
                 {"202612000001", "318652", 1},
                 {"202612000001", "318652", 0}};
    // The cases run in order against one centre. An 11-digit card number fails, and a wrong card
    // password fails. The right pair succeeds once with status 1, and the same card a second time
    // is refused with 0.
    for (const auto& c : cases) {
        hall.send(acc::ToLayout(acc::CardRecharge{hall.context, c.number, c.password}));
        auto reply = hall.next(net::msg::kMsg108);
        ASSERT_TRUE(reply) << c.number;
        const auto r = acc::FromLayout108(*net::UnpackAs<net::Msg108>(*reply));
        EXPECT_EQ(r.status, c.status) << c.number << " " << c.password;
        EXPECT_FALSE(r.text.empty());
    }
    // Only the single successful recharge adds silver: 10000.
    EXPECT_EQ(hall.askSilver(), before + 10000);
}

TEST(AccountDesk, PersonalInformationAndPassword) {
    RunningCentre centre;
    Hall hall(centre, "player0", "Play2026ok", 100000);
    const struct {
        bool change;
        const char* oldPassword;
        const char* newPassword;
        int32_t face;
        int32_t result;
    } cases[] = {
        {false, "", "", 12, acc::kInfoChanged},
        {false, "", "", 0, net::service::kProfileRefused},
        {true, "wrong", "Fresh2026", 3, net::service::kProfileWrongPassword},
        {true, "Play2026ok", "short", 3, net::service::kProfileRefused},
        {true, "Play2026ok", "Fresh2026", 3, acc::kInfoChanged},
    };
    // The cases share one account, so their order matters. The wrong-password and too-short cases
    // leave the original password in place, which the last case relies on as its old password.
    for (const auto& c : cases) {
        acc::ProfileChange change{100000,        "player0",    1, c.face, c.change,
                                  c.oldPassword, c.newPassword};
        hall.send(acc::ToChangeInfo(change));
        auto reply = hall.next(net::msg::kChangeInfoReply);
        ASSERT_TRUE(reply);
        EXPECT_EQ(net::UnpackAs<net::ChangeInfoReply>(*reply)->value, c.result) << c.newPassword;
    }
    // The Hall constructor logs in again and records a failure if the changed password is not
    // accepted.
    Hall again(centre, "player0", "Fresh2026", 100000);  // the new password logs in
}

TEST(AccountDesk, RequestsForAnotherUserOrBeforeLoginAreIgnored) {
    RunningCentre centre;
    Hall hall(centre, "player0", "Play2026ok", 100000);
    acc::AccountContext other = hall.context;
    other.userNumber = 100001;
    // The context names another user, so the request gets no answer at all. 300 ms of silence is
    // taken to mean it was ignored.
    hall.send(acc::SilverQuery(other));
    EXPECT_FALSE(hall.client.receive(300));

    // A fresh connection that never logged in. The same well-formed query is ignored here as well.
    Client anonymous(centre.gameServerPort(1));
    auto query = acc::SilverQuery(hall.context);
    ASSERT_TRUE(anonymous.send(query));
    EXPECT_FALSE(anonymous.receive(300));
}

}  // namespace
}  // namespace centre

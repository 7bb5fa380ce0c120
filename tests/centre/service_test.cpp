// The service server against a centre running in-process: the session, the server's own
// checks, every money path with its balances, and a concurrent burst against the invariant.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/gbk.h"
#include "net/messages/game_server_login.h"
#include "tests/centre/service_test_support.h"

namespace centre {
namespace {

using namespace centre_test;
namespace svc = net::service;

// Replies carry their texts in GBK. Converting them to UTF-8 lets them be compared with the UTF-8
// literals in the cases.
std::string Text(const std::string& gbk) { return net::GbkToUtf8(gbk); }

// Only the receiver is converted to GBK; the password goes out as given. ServiceClient::send fills
// in the header's user number later.
svc::TransferRequestMsg TransferTo(const std::string& receiver, int32_t kind, int32_t amount,
                                   const std::string& password) {
    return svc::ToLayout(svc::Transfer{0, net::Utf8ToGbk(receiver), "", password, amount, kind});
}

// A query sent before login gets no reply at all. A wrong password is refused, and so is a right
// password paired with another user's number. After a good login, a request whose header names a
// different user is not answered either.
TEST(ServiceSession, NothingIsServedBeforeALoginThatProvesThePassword) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(client.connected());
    // Set by hand because no login has run yet. The first query then carries a real user's number,
    // so the silence comes from the missing session.
    client.number = kPlayer0.number;
    // Before the login: no answer at all.
    EXPECT_FALSE(client.ask<svc::SafeBoxBalanceMsg>(svc::ToLayout(svc::SafeBoxQuery{}), 300));
    EXPECT_FALSE(client.login(kPlayer0, "wrong-password"));
    // The right password, but for another user's number.
    EXPECT_FALSE(client.login({kLanzuan.number, kPlayer0.name, kPlayer0.password}));
    // login assigns client.number from the user, so from here on the header carries player0's
    // number again.
    EXPECT_TRUE(client.login(kPlayer0));
    EXPECT_TRUE(client.ask<svc::SafeBoxBalanceMsg>(svc::ToLayout(svc::SafeBoxQuery{})));
    // A request naming another user is ignored.
    client.number = kLanzuan.number;
    // The 300 ms timeout keeps the expected silence short; ask otherwise waits 5000 ms before
    // giving up.
    EXPECT_FALSE(client.ask<svc::SafeBoxBalanceMsg>(svc::ToLayout(svc::SafeBoxQuery{}), 300));
}

// Each request breaks one rule. The server must answer it with first == 0 and the matching text
// rather than drop it, and the sender's wallet and the total must be unchanged afterwards.
TEST(ServiceTransfer, ServerRepeatsTheChecksAndRefusesWithTheirTexts) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(client.login(kHuangzuan));
    struct Case {
        const char* what;
        std::string receiver;
        int32_t kind;
        int32_t amount;
        std::string password;
        const char* text;
    };
    // The closed-function text can only be seen before the function is opened. So beforeOpening
    // runs first, and the other cases run after the setup request.
    const char* closed = "您的转帐功能尚未开通，请先开通转帐功能！";
    const std::vector<Case> beforeOpening = {
        {"transfer closed", "lanzuan", svc::kByName, 10, "Trans123", closed},
    };
    // Receivers given by number are six digits (lanzuan is 100001), so five and seven digits fail
    // the number check. Names of 1 and 21 bytes fail the length check, and the unknown kind 7 gets
    // that same text. A password of spaces counts as empty, and 100002 is huangzuan's own number.
    const std::vector<Case> cases = {
        {"zero amount", "lanzuan", svc::kByName, 0, "Trans123",
         "对不起，转出的银子数不能为空，请重新输入!"},
        {"negative amount", "lanzuan", svc::kByName, -5, "Trans123",
         "对不起，转出的银子数不能为空，请重新输入!"},
        {"5-digit number", "10000", svc::kByNumber, 10, "Trans123",
         "对不起，银子转入的用户ID不能为空，请重新输入!"},
        {"7-digit number", "1000010", svc::kByNumber, 10, "Trans123",
         "对不起，银子转入的用户ID不能为空，请重新输入!"},
        {"1-byte name", "l", svc::kByName, 10, "Trans123", "您想要划帐的用户名长度不对!"},
        {"21-byte name", std::string(21, 'a'), svc::kByName, 10, "Trans123",
         "您想要划帐的用户名长度不对!"},
        {"unknown kind", "lanzuan", 7, 10, "Trans123", "您想要划帐的用户名长度不对!"},
        {"empty password", "lanzuan", svc::kByName, 10, "  ",
         "对不起，您的密码不能为空，请重新输入!"},
        {"unknown receiver", "nobody_here", svc::kByName, 10, "Trans123",
         "银子转入的用户不存在，请检查后重新输入！"},
        {"to oneself", "100002", svc::kByNumber, 10, "Trans123", "不能给自己转帐！"},
        {"wrong password", "lanzuan", svc::kByName, 10, "Wrong123", "转帐密码错误，请重新输入！"},
    };
    // Read straight from the data file, so the money check does not rely on anything the server
    // replies.
    const Money before = ReadMoney(centre.dataDir(), kHuangzuan.number);
    for (const Case& c : beforeOpening) {
        auto reply =
            client.ask<svc::TransferReplyMsg>(TransferTo(c.receiver, c.kind, c.amount, c.password));
        ASSERT_TRUE(reply) << c.what;
        // first is 0 for each refusal here and 1 for a completed transfer, as the money tests
        // below show.
        EXPECT_EQ(reply->first, 0) << c.what;
        EXPECT_EQ(Text(reply->text), c.text) << c.what;
    }
    // Opening takes the same password twice. A result of 1 means the function is open, which the
    // later cases need to reach their own checks.
    auto open = client.ask<svc::TransferSetupReplyMsg>(
        svc::ToTransferSetup({0, svc::kSetupOpen, "Trans123", "Trans123"}));
    ASSERT_TRUE(open);
    ASSERT_EQ(svc::FromSetupReply(*open).result, 1);
    for (const Case& c : cases) {
        auto reply =
            client.ask<svc::TransferReplyMsg>(TransferTo(c.receiver, c.kind, c.amount, c.password));
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->first, 0) << c.what;
        EXPECT_EQ(Text(reply->text), c.text) << c.what;
    }
    const Money after = ReadMoney(centre.dataDir(), kHuangzuan.number);
    // None of the refused requests may have moved silver from the sender or changed the overall
    // sum.
    EXPECT_EQ(after.wallet, before.wallet);
    EXPECT_EQ(after.total, before.total);
}

TEST(ServiceSetup, PasswordsAreCheckedForLengthEqualityAndTheOldOne) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(client.login(kPlayer0));
    // Both lambdas send one setup request and unpack the reply. A missing reply becomes {-1, -1},
    // which fails every comparison below instead of dereferencing an empty optional.
    auto transfer = [&](int32_t op, const std::string& a, const std::string& b) {
        auto reply = client.ask<svc::TransferSetupReplyMsg>(svc::ToTransferSetup({0, op, a, b}));
        return reply ? svc::FromSetupReply(*reply) : svc::SetupReply{-1, -1};
    };
    auto box = [&](int32_t op, const std::string& a, const std::string& b) {
        auto reply = client.ask<svc::SafeBoxSetupReplyMsg>(svc::ToSafeBoxSetup({0, op, a, b}));
        return reply ? svc::FromSetupReply(*reply) : svc::SetupReply{-1, -1};
    };
    // Status answers 0 while the function is closed and 1 once it is open, as the later status
    // checks show.
    EXPECT_EQ(transfer(svc::kSetupStatus, "", "").result, 0);
    EXPECT_EQ(transfer(svc::kSetupOpen, "12345", "12345").result, 0);  // 5 bytes
    EXPECT_EQ(transfer(svc::kSetupOpen, std::string(21, 'x'), std::string(21, 'x')).result, 0);
    EXPECT_EQ(transfer(svc::kSetupOpen, "abcdef", "abcdeg").result, 0);  // differ
    // Twenty bytes is accepted where 21 was refused, so 20 is the upper bound when opening.
    const auto opened = transfer(svc::kSetupOpen, std::string(20, 'x'), std::string(20, 'x'));
    // The reply repeats the operation it answers, besides its result.
    EXPECT_EQ(opened.operation, svc::kSetupOpen);
    EXPECT_EQ(opened.result, 1);
    EXPECT_EQ(transfer(svc::kSetupStatus, "", "").result, 1);
    EXPECT_EQ(transfer(svc::kSetupChangePassword, "wrong!", "newpass").result, 0);
    // A new password longer than 20 bytes may be set by a change.
    EXPECT_EQ(
        transfer(svc::kSetupChangePassword, std::string(20, 'x'), std::string(25, 'n')).result, 1);
    // After the change, the old 20-byte password no longer closes the function. The new 25-byte
    // one does, and status falls back to 0.
    EXPECT_EQ(transfer(svc::kSetupClose, std::string(20, 'x'), std::string(20, 'x')).result, 0);
    EXPECT_EQ(transfer(svc::kSetupClose, std::string(25, 'n'), std::string(25, 'n')).result, 1);
    EXPECT_EQ(transfer(svc::kSetupStatus, "", "").result, 0);

    EXPECT_EQ(box(svc::kSetupStatus, "", "").result, 0);
    EXPECT_EQ(box(svc::kSetupOpen, "box123", "box123").result, 1);
    EXPECT_EQ(box(svc::kSetupOpen, "other1", "other1").result, 0);  // active already
    EXPECT_EQ(box(svc::kSetupChangePassword, "wrong1", "box456").result, 0);
    // A change needs the current safe-box password as its first text; the wrong one was refused
    // just above.
    EXPECT_EQ(box(svc::kSetupChangePassword, "box123", "box456").result, 1);
    EXPECT_EQ(box(svc::kSetupStatus, "", "").result, 1);
}

// Huangzuan starts with 50000. Sending 1000 by name costs 1000 plus a fee of 100, leaving 48900;
// sending 15 by number costs 15 + 2, leaving 48883. Lanzuan receives the full 1015 on top of
// 12000. The safe-box moves then leave 33883 in the wallet and 15000 in the box, and the total
// stays the same, so the fees are not lost from the sum.
TEST(ServiceMoney, TransfersAndSafeBoxMoveSilverAndConserveIt) {
    RunningCentre centre;
    ServiceClient sender(centre.servicePort());
    ServiceClient receiver(centre.servicePort());
    ASSERT_TRUE(PrepareBank(sender, kHuangzuan, "Trans123", "Box12345"));
    ASSERT_TRUE(receiver.login(kLanzuan));
    const Money start = ReadMoney(centre.dataDir(), kHuangzuan.number);
    ASSERT_EQ(start.wallet, 50000);

    // By name and by number: the sender pays the amount and 10 %, the receiver hears of it.
    auto byName =
        sender.ask<svc::TransferReplyMsg>(TransferTo("LANZUAN", svc::kByName, 1000, "Trans123"));
    // The receiver was named in upper case and still found, so names match without regard to ASCII
    // case.
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->first, 1);
    // sender.silver was set from the 101 update that note picked up while ask waited for the
    // transfer reply.
    EXPECT_EQ(sender.silver, 48900);
    // Lanzuan's first update must be consumed here. Otherwise the next await would read the
    // balance after one transfer, not after both.
    ASSERT_TRUE(receiver.await<svc::SilverUpdateMsg>());
    auto byNumber =
        sender.ask<svc::TransferReplyMsg>(TransferTo("100001", svc::kByNumber, 15, "Trans123"));
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->first, 1);
    // The fee on 15 is 2, so a tenth of 15, which is 1.5, is not rounded down.
    EXPECT_EQ(sender.silver, 48900 - 15 - 2);
    auto update = receiver.await<svc::SilverUpdateMsg>();
    ASSERT_TRUE(update);
    EXPECT_EQ(svc::FromLayout(*update).silver, 12000 + 1015);

    // Too much: refused, with the largest amount the wallet allows.
    auto tooMuch =
        sender.ask<svc::TransferReplyMsg>(TransferTo("lanzuan", svc::kByName, 48000, "Trans123"));
    ASSERT_TRUE(tooMuch);
    // 48000 plus its fee is more than the 48883 in the wallet. The refusal comes with a 118 limit,
    // which note stores in largestAmount.
    EXPECT_EQ(tooMuch->first, 0);
    ASSERT_TRUE(sender.largestAmount);
    const int64_t largest = *sender.largestAmount;
    // The two bounds pin largestAmount as the largest amount whose sum with its own fee still fits
    // in 48883.
    EXPECT_LE(largest + svc::TransferFee(largest), 48883);
    EXPECT_GT(largest + 1 + svc::TransferFee(largest + 1), 48883);

    // Safe box: deposit, withdraw, refusals for a wrong password and for too much.
    auto move = [&](int32_t amount, int32_t direction, const std::string& password) {
        auto reply = sender.ask<svc::SafeBoxMoveReplyMsg>(
            svc::ToLayout(svc::SafeBoxMove{0, "", password, amount, direction}));
        return reply ? reply->value : -1;
    };
    EXPECT_EQ(move(20000, svc::kDeposit, "Box12345"), 1);
    // Depositing 20000 leaves 48883 - 20000 = 28883 in the wallet. After the 5000 withdrawal the
    // box holds 15000 and the wallet 33883.
    EXPECT_EQ(sender.silver, 28883);
    EXPECT_EQ(move(5000, svc::kWithdraw, "Box12345"), 1);
    EXPECT_EQ(sender.silver, 33883);
    EXPECT_EQ(move(100, svc::kDeposit, "Box99999"), 0);
    // 15001 is one more than the box holds, so it is refused; a zero amount and a direction of 0
    // are refused too.
    EXPECT_EQ(move(15001, svc::kWithdraw, "Box12345"), 0);
    EXPECT_EQ(move(0, svc::kDeposit, "Box12345"), 0);
    EXPECT_EQ(move(10, 0, "Box12345"), 0);
    auto box = sender.ask<svc::SafeBoxBalanceMsg>(svc::ToLayout(svc::SafeBoxQuery{}));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->value, 15000);

    const Money end = ReadMoney(centre.dataDir(), kHuangzuan.number);
    EXPECT_EQ(end.wallet, 33883);
    EXPECT_EQ(end.safeBox, 15000);
    // Wallets, boxes and house silver together hold the same sum as before any transfer.
    EXPECT_EQ(end.total, start.total);
}

// The receiver's hall, logged in on a game server, hears of silver moved by the service centre.
TEST(ServiceMoney, TheReceiversHallHearsOfTheNewSilver) {
    RunningCentre centre;
    // Lanzuan is logged into game server 1 first, so the transfer's update has a hall to reach.
    Client hall(centre.gameServerPort(1));
    net::game_login::Request login;
    login.userNumber = kLanzuan.number;
    login.clientKind = 1;
    login.accountName = kLanzuan.name;
    login.password = kLanzuan.password;
    net::GameServerLoginRequest request = net::game_login::ToLayout(login);
    ASSERT_TRUE(hall.send(request));
    auto accepted = hall.receiveAs<net::GameServerLoginReply>();
    ASSERT_TRUE(accepted && net::login::IsAccepted(accepted->b2));

    ServiceClient sender(centre.servicePort());
    ASSERT_TRUE(PrepareBank(sender, kHuangzuan, "Trans123", "Box12345"));
    auto sent =
        sender.ask<svc::TransferReplyMsg>(TransferTo("lanzuan", svc::kByName, 1000, "Trans123"));
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->first, 1);

    // The update arrives on the game-server link although the hall asked for nothing. It carries
    // the user's number in both header and body, and the balance 12000 + 1000.
    auto update = hall.receiveAs<svc::SilverUpdateMsg>();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->type, 101);
    EXPECT_EQ(update->userNumber, kLanzuan.number);
    EXPECT_EQ(svc::FromLayout(*update).userNumber, kLanzuan.number);
    EXPECT_EQ(svc::FromLayout(*update).silver, 12000 + 1000);
}

// Four wrong safe-box passwords are refused one by one. The fifth attempt, with the right
// password, is refused as well, and nothing lands in the box.
TEST(ServiceGuessing, RepeatedWrongPasswordsAreRefusedEvenWhenRightForAWhile) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(PrepareBank(client, kHongzuan, "Trans123", "Box12345"));
    // Each deposit waits up to 10000 ms, since an attempt past the free failures is held back
    // before its refusal.
    auto deposit = [&](const std::string& password) {
        auto reply = client.ask<svc::SafeBoxMoveReplyMsg>(
            svc::ToLayout(svc::SafeBoxMove{0, "", password, 10, svc::kDeposit}), 10000);
        return reply ? reply->value : -1;
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(deposit("guess" + std::to_string(i) + "x"), 0);
    // Past the free failures the next attempt waits and is refused unchecked, right password
    // or not.
    EXPECT_EQ(deposit("Box12345"), 0);
    // The box still reads 0, so the refused right-password deposit moved nothing.
    EXPECT_EQ(ReadMoney(centre.dataDir(), kHongzuan.number).safeBox, 0);
}

// Each refused case breaks one rule: a card number of 11 or 13 digits, a password of 5 or 7,
// target user 12345 or 999999, or a well-formed card with the wrong password. The second card then
// credits 10000 to player0 once and is refused when used again, even for another user.
TEST(ServiceRecharge, ACardCreditsOnceAndIsRefusedThereafter) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ServiceClient credited(centre.servicePort());
    ASSERT_TRUE(client.login(kXiaoming));
    ASSERT_TRUE(credited.login(kPlayer0));
    // Every request goes out on xiaoming's client; the user argument only names whom to credit.
    auto recharge = [&](const std::string& card, const std::string& password, int32_t user) {
        auto reply = client.ask<svc::RechargeReplyMsg>(
            svc::ToLayout(svc::Recharge{0, card, "", password, user}));
        return reply ? svc::FromLayout(*reply) : svc::ResultText{-1, ""};
    };
    struct Case {
        std::string card, password;
        int32_t user;
        const char* text;
    };
    const std::vector<Case> refused = {
        {"20261200001", "318652", kXiaoming.number, "充值卡卡号的位数不对，请检查卡号！"},
        {"2026120000011", "318652", kXiaoming.number, "充值卡卡号的位数不对，请检查卡号！"},
        {"202612000001", "31865", kXiaoming.number, "充值卡的密码不对，请检查密码！"},
        {"202612000001", "3186520", kXiaoming.number, "充值卡的密码不对，请检查密码！"},
        {"202612000001", "318652", 12345, "要充值的用户不对，请检查用户ID！"},
        {"202612000001", "318652", 999999, "要充值的用户不对，请检查用户ID！"},
        {"202612000001", "000000", kXiaoming.number, "充值卡卡号或密码错误，请检查后重新输入！"},
    };
    for (const Case& c : refused) {
        const auto r = recharge(c.card, c.password, c.user);
        EXPECT_EQ(r.result, 0) << c.card << " " << c.password;
        EXPECT_EQ(Text(r.text), c.text) << c.card << " " << c.password;
    }
    const Money before = ReadMoney(centre.dataDir(), kPlayer0.number);
    // Credited to another user: that user's wallet grows and that user hears of it.
    EXPECT_EQ(recharge("202612000002", "507214", kPlayer0.number).result, 1);
    // Player0's own client hears the 101 with 5000 + 10000, though it sent nothing.
    auto update = credited.await<svc::SilverUpdateMsg>();
    ASSERT_TRUE(update);
    EXPECT_EQ(svc::FromLayout(*update).silver, 5000 + 10000);
    // Reused for a different user, the spent card is still refused.
    const auto again = recharge("202612000002", "507214", kXiaoming.number);
    EXPECT_EQ(again.result, 0);
    EXPECT_EQ(Text(again.text), "此充值卡已被使用，不能重复充值！");
    const Money after = ReadMoney(centre.dataDir(), kPlayer0.number);
    // Player0's wallet grew by exactly the one credit of 10000.
    EXPECT_EQ(after.wallet, before.wallet + 10000);
    EXPECT_EQ(after.total, before.total);  // the card's silver came from the house
}

// Huangzuan, a yellow member, can only renew yellow. A blue renewal, the join action, a wrong
// login password and a purple upgrade all fail, and the renewal takes 25000 of the 50000.
TEST(ServiceMembership, BuysOnlyTheOfferedActionWithTheLoginPasswordAndEnoughSilver) {
    RunningCentre centre;
    ServiceClient yellow(centre.servicePort());
    ASSERT_TRUE(yellow.login(kHuangzuan));
    auto buy = [&](ServiceClient& c, int32_t tier, int32_t action, const std::string& password) {
        auto reply = c.ask<svc::MembershipReplyMsg>(
            svc::ToLayout(svc::Membership{0, "", password, tier, 1, false, action}));
        return reply ? svc::FromLayout(*reply) : svc::MembershipReply{};
    };
    EXPECT_FALSE(buy(yellow, svc::kBlue, svc::kRenew, kHuangzuan.password).success);  // not offered
    EXPECT_FALSE(
        buy(yellow, svc::kYellow, svc::kJoin, kHuangzuan.password).success);  // wrong action
    EXPECT_FALSE(buy(yellow, svc::kYellow, svc::kRenew, "wrong-password").success);
    EXPECT_FALSE(
        buy(yellow, svc::kPurple, svc::kUpgrade, kHuangzuan.password).success);  // not sold
    const auto renewed = buy(yellow, svc::kYellow, svc::kRenew, kHuangzuan.password);
    EXPECT_TRUE(renewed.success);
    EXPECT_EQ(renewed.tier, svc::kYellow);
    EXPECT_EQ(renewed.expiry, "2028-01-31");  // runs on from 2027-12-31
    // The price is read off the 101 update that followed the renewal.
    EXPECT_EQ(yellow.silver, 50000 - 25000);

    ServiceClient poor(centre.servicePort());
    ASSERT_TRUE(poor.login(kXiaoming));
    // Xiaoming has 800 silver, too little to join blue. The wallet read from the file confirms
    // that nothing was taken.
    EXPECT_FALSE(buy(poor, svc::kBlue, svc::kJoin, kXiaoming.password).success);  // 800 silver
    EXPECT_EQ(ReadMoney(centre.dataDir(), kXiaoming.number).wallet, 800);
}

// Changes to the number fields need no password. A password change needs the current password and
// a new one of acceptable length, and once made, the old password no longer logs in.
TEST(ServiceProfile, ChangesFaceAndGenderAndThePasswordOnlyWithTheOldOne) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(client.login(kPlayer0));
    auto change = [&](svc::ProfileChange m) {
        auto reply = client.ask<svc::ProfileChangeReplyMsg>(svc::ToLayout(m));
        return reply ? reply->value : -1;
    };
    EXPECT_EQ(change({0, "player0", 0, 7, false, "", ""}), svc::kProfileChanged);
    // 135 in the fourth field is refused where 7 was taken.
    EXPECT_EQ(change({0, "player0", 0, 135, false, "", ""}), svc::kProfileRefused);
    EXPECT_EQ(change({0, "player0", 1, 7, true, "NotMine1", "NewPass2026"}),
              svc::kProfileWrongPassword);
    // The right old password with a 5-byte new one is refused as an ordinary refusal, not as a
    // wrong password.
    EXPECT_EQ(change({0, "player0", 1, 7, true, "Play2026ok", "12345"}), svc::kProfileRefused);
    EXPECT_EQ(change({0, "player0", 1, 8, true, "Play2026ok", "NewPass2026"}),
              svc::kProfileChanged);

    ServiceClient again(centre.servicePort());
    // A fresh connection shows the change reached the store: the old password fails and the new
    // one succeeds.
    EXPECT_FALSE(again.login(kPlayer0));
    EXPECT_TRUE(again.login(kPlayer0, "NewPass2026"));
}

// Lanzuan reads statistics and item lists, and an item request with an odd value is refused.
// Lanzuan then pays for a score reset: the first game's score drops to 0, its rating stays, the
// wallet loses kResetPrice and the total is unchanged.
TEST(ServiceGameServices, StatisticsItemsAndAPaidReset) {
    RunningCentre centre;
    ServiceClient client(centre.servicePort());
    ASSERT_TRUE(client.login(kLanzuan));
    auto stats = client.ask<svc::StatisticsReplyMsg>(svc::ToLayout(svc::StatisticsRequest{}));
    ASSERT_TRUE(stats);
    ASSERT_FALSE(stats->entries.empty());
    // The first entry supplies the game and score that the reset request names.
    const auto game = stats->entries.front();
    EXPECT_FALSE(game.name.empty());
    EXPECT_NE(game.score, 0);

    auto all = client.ask<svc::AllItemsReplyMsg>(svc::ToAllItemsRequest({}));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->entries.size(), 4u);
    auto own = client.ask<svc::OwnItemsReplyMsg>(svc::ToOwnItemsRequest({}));
    ASSERT_TRUE(own);
    ASSERT_EQ(own->entries.size(), 2u);
    EXPECT_EQ(own->entries[0].count, 3);
    // The item request with value 9 gets an ItemResultMsg with value 0 instead of a list.
    svc::AllItemsRequestMsg odd = svc::ToAllItemsRequest({});
    odd.value = 9;
    auto refused = client.ask<svc::ItemResultMsg>(odd);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->value, 0);

    const int64_t before = ReadMoney(centre.dataDir(), kLanzuan.number).total;
    auto reset = client.ask<svc::ResetReplyMsg>(
        svc::ToLayout(svc::Reset{0, game.game, game.score, 4, svc::kResetScore}));
    ASSERT_TRUE(reset);
    const auto r = svc::FromLayout(*reset);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.game, game.game);
    // A blue member pays, whatever tier the request claims.
    EXPECT_EQ(client.silver, 12000 - svc::kResetPrice);
    // A reset for game 250 with a zero score is refused.
    auto unknownGame =
        client.ask<svc::ResetReplyMsg>(svc::ToLayout(svc::Reset{0, 250, 0, 0, svc::kResetScore}));
    ASSERT_TRUE(unknownGame);
    EXPECT_EQ(svc::FromLayout(*unknownGame).result, 0);
    auto after = client.ask<svc::StatisticsReplyMsg>(svc::ToLayout(svc::StatisticsRequest{}));
    ASSERT_TRUE(after);
    // The reset clears the score but keeps the rating.
    EXPECT_EQ(after->entries.front().score, 0);
    EXPECT_EQ(after->entries.front().rating, game.rating);
    // Read for user 0, since only the total matters here; it is unchanged because the price stays
    // inside the counted silver.
    EXPECT_EQ(ReadMoney(centre.dataDir()).total, before);
}

// Several clients at once, each moving its own silver to the others and in and out of its
// safe box: every request is answered, and no silver appears or vanishes.
TEST(ServiceMoney, ConcurrentBurstConservesTheSum) {
    RunningCentre centre;
    const DemoUser users[] = {kPlayer0, kLanzuan, kHuangzuan, kHongzuan, kZizuan, kXiaohong};
    std::vector<std::unique_ptr<ServiceClient>> clients;
    for (const DemoUser& user : users) {
        clients.push_back(std::make_unique<ServiceClient>(centre.servicePort()));
        ASSERT_TRUE(PrepareBank(*clients.back(), user, "Trans123", "Box12345"));
    }
    const int64_t total = ReadMoney(centre.dataDir()).total;
    constexpr int kRounds = 25;
    // Each thread writes only its own slot, and the main thread reads the counts only after every
    // join.
    std::vector<int> answered(clients.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < clients.size(); ++i) {
        threads.emplace_back([&, i] {
            ServiceClient& c = *clients[i];
            // All requests go out first, then the answers are read: the server sees them
            // side by side with the other clients'.
            for (int k = 0; k < kRounds; ++k) {
                // (i + 1 + k % 5) % 6 never equals i, so no one sends to itself. For i = 5 and k =
                // 3 the index is 9 % 6 = 3, which is hongzuan.
                const auto& to = users[(i + 1 + k % 5) % 6];
                c.send(TransferTo(std::to_string(to.number), svc::kByNumber, 37 + k, "Trans123"));
                // Deposits go out on even k and withdrawals on odd k. A refused move still counts
                // as a reply, so only the total tells whether money was kept.
                c.send(svc::ToLayout(svc::SafeBoxMove{0, "", "Box12345", 50 + k,
                                                      k % 2 ? svc::kWithdraw : svc::kDeposit}));
            }
            for (int k = 0; k < kRounds; ++k) {
                // await drops replies of other types that it passes, so this count relies on each
                // client's replies arriving in the order its requests went out.
                if (c.await<svc::TransferReplyMsg>(10000)) ++answered[i];
                if (c.await<svc::SafeBoxMoveReplyMsg>(10000)) ++answered[i];
            }
        });
    }
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(answered[i], 2 * kRounds) << i;
    EXPECT_EQ(ReadMoney(centre.dataDir()).total, total);
}

}  // namespace
}  // namespace centre

// The service connection's messages: named fields against the layouts' positions, the i13 rule
// of general bodies, and the membership action table.
#include "net/service/service_messages.h"

#include <gtest/gtest.h>

namespace net::service {
namespace {

// Packs, then unpacks into a fresh message of the same type, as a receiver would.
template <class M>
M Travel(M layout) {
    layout.packHeader();
    auto read = UnpackAs<M>(layout);
    EXPECT_TRUE(read.has_value());
    return read ? *read : M{};
}

TEST(ServiceGeneralBody, FreshBodyHasI13OneAndServiceRequestsSendZero) {
    // The fresh body's i12 is 0 and its i13 is 1.
    EXPECT_EQ(GeneralBody{}.ints[11], 0);
    EXPECT_EQ(GeneralBody{}.ints[12], 1);
    // Every service request's ToLayout writes 0 into i13 instead of the fresh body's 1.
    EXPECT_EQ(ToLayout(Transfer{}).ints[12], 0);
    EXPECT_EQ(ToLayout(SafeBoxMove{}).ints[12], 0);
    EXPECT_EQ(ToLayout(Recharge{}).ints[12], 0);
    EXPECT_EQ(ToLayout(Membership{}).ints[12], 0);
}

TEST(ServiceMessages, RequestsTravelWithTheirFieldsInPlace) {
    // The nickname goes to texts[0], the password to texts[2], the amount 250 to ints[6] and the
    // transfer kind to ints[11]; the user name is only checked through the read-back.
    const auto transfer =
        Travel(ToLayout(Transfer{100001, "蓝", "lanzuan", "pw1234", 250, kByName}));
    EXPECT_EQ(transfer.type, 113);
    EXPECT_EQ(transfer.texts[0], "蓝");
    EXPECT_EQ(transfer.texts[2], "pw1234");
    EXPECT_EQ(transfer.ints[6], 250);
    EXPECT_EQ(transfer.ints[11], kByName);
    const Transfer t = FromLayout(transfer);
    EXPECT_EQ(t.userNumber, 100001);
    EXPECT_EQ(t.userName, "lanzuan");

    // Withdraw direction, amount and safe-box password all survive the round trip.
    const auto move = FromLayout(Travel(ToLayout(SafeBoxMove{7, "n", "box", 99, kWithdraw})));
    EXPECT_EQ(move.direction, kWithdraw);
    EXPECT_EQ(move.amount, 99);
    EXPECT_EQ(move.safeBoxPassword, "box");

    // The fourth field lands in texts[3] and the last number in ints[3].
    const auto card = Travel(ToLayout(Recharge{7, "123456789012", "n", "654321", 100002}));
    EXPECT_EQ(card.texts[3], "654321");
    EXPECT_EQ(card.ints[3], 100002);

    // The tier goes to ints[1], the 1 to ints[10] and the action to ints[11].
    const auto member = Travel(ToLayout(Membership{7, "n", "login", kRed, 1, true, kUpgrade}));
    EXPECT_EQ(member.ints[1], kRed);
    EXPECT_EQ(member.ints[10], 1);
    EXPECT_EQ(member.ints[11], kUpgrade);
    EXPECT_EQ(FromLayout(member).loginPassword, "login");

    // The safe-box setup uses type 111 with the operation in ints[6].
    const auto setup = Travel(ToSafeBoxSetup(SetupRequest{7, kSetupChangePassword, "old", "new"}));
    EXPECT_EQ(setup.type, 111);
    EXPECT_EQ(setup.ints[6], kSetupChangePassword);

    // The old password travels in t10, the new one in t5, and the third field in b2.
    const auto profile = Travel(ToLayout(ProfileChange{7, "n", 1, 12, true, "old", "newpw1"}));
    EXPECT_EQ(profile.t10, "old");
    EXPECT_EQ(profile.t5, "newpw1");
    EXPECT_EQ(profile.b2, 1);
    // Without the password change, no password travels.
    const auto faceOnly = Travel(ToLayout(ProfileChange{7, "n", 0, 3, false, "old", "new"}));
    EXPECT_TRUE(faceOnly.t5.empty() && faceOnly.t10.empty());
}

TEST(ServiceMessages, RepliesReadBack) {
    // The second entry has an empty name and zeros, so empty texts inside a list must also read
    // back.
    const auto stats =
        FromLayout(Travel(ToLayout(Statistics{{{1001, 5, 1200, 2, "斗地主"}, {7, 0, 0, 9, ""}}})));
    ASSERT_EQ(stats.games.size(), 2u);
    EXPECT_EQ(stats.games[0].name, "斗地主");
    EXPECT_EQ(stats.games[1].escapes, 9);

    const auto items = FromLayout(Travel(ToLayout(AllItems{{{300, 5, "喇叭", "说话"}}})));
    ASSERT_EQ(items.items.size(), 1u);
    EXPECT_EQ(items.items[0].price, 300);
    EXPECT_EQ(items.items[0].number, 5);

    // Success, tier and expiry text all read back unchanged.
    const auto member = FromLayout(Travel(ToLayout(MembershipReply{true, kYellow, "2027-01-31"})));
    EXPECT_TRUE(member.success);
    EXPECT_EQ(member.tier, kYellow);
    EXPECT_EQ(member.expiry, "2027-01-31");

    EXPECT_EQ(FromLayout(Travel(ToLayout(SilverUpdate{5, 4321}))).silver, 4321);
    // The transfer setup reply is read by FromSetupReply, keeping both operation and result.
    const auto setup = FromSetupReply(Travel(ToTransferSetupReply({kSetupOpen, 1})));
    EXPECT_EQ(setup.operation, kSetupOpen);
    EXPECT_EQ(setup.result, 1);
}

TEST(ServiceMessages, ListThatRunsPastTheBytesIsRefused) {
    auto layout = ToLayout(OwnItems{{{2, "道具"}}});
    layout.packHeader();
    // Cutting one byte from length leaves the last item's name short, and UnpackAs then refuses
    // the whole message rather than returning part of the list.
    layout.length -= 1;  // the last name byte is missing
    EXPECT_FALSE(UnpackAs<OwnItemsReplyMsg>(layout).has_value());
}

TEST(ServiceCatalogue, CodesOfThisConnectionHaveTheirOwnLayouts) {
    // 119 asks for statistics here (an int), 109 sets up transfers (seven ints, two texts).
    EXPECT_NE(dynamic_cast<IntBody*>(MakeServiceLayoutFor(119).get()), nullptr);
    EXPECT_NE(dynamic_cast<SevenIntTwoTextBody*>(MakeServiceLayoutFor(109).get()), nullptr);
    // Code 86 has no layout on the service connection, so the factory returns null.
    EXPECT_EQ(MakeServiceLayoutFor(86), nullptr);
    // The catalogue records code 143 as going to the client.
    EXPECT_EQ(FindServiceMessage(143)->direction, Direction::ToClient);
}

TEST(MembershipActionTable, FollowsCurrentAndChosenTier) {
    constexpr int kNone = 0;
    // rows: current tier 0..4; columns: chosen blue, yellow, red, purple
    const int table[5][4] = {
        {kJoin, kJoin, kJoin, kJoin},        {kRenew, kUpgrade, kUpgrade, kUpgrade},
        {kNone, kRenew, kUpgrade, kUpgrade}, {kNone, kNone, kRenew, kUpgrade},
        {kNone, kNone, kNone, kNone},
    };
    // Current tiers 0..4 against chosen tiers 1..4; no action reads as kNone. From tier 0 any
    // choice joins; choosing the current tier renews, a higher one upgrades, and a lower one, or
    // any choice from tier 4, gives no action.
    for (int t = 0; t <= 4; ++t) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(MembershipAction(t, c).value_or(kNone), table[t][c - 1]) << t << "," << c;
        }
    }
    // Chosen tiers 0 and 5 lie outside 1..4 and give no action.
    EXPECT_FALSE(MembershipAction(0, 0));
    EXPECT_FALSE(MembershipAction(0, 5));
}

TEST(TransferFeeRule, TenPercentRoundedUp) {
    // The fee is a tenth rounded up: 1 gives 1, 10 gives 1 and 11 gives 2; 2000000000 must still
    // give exactly 200000000 near the int32 top.
    EXPECT_EQ(TransferFee(1), 1);
    EXPECT_EQ(TransferFee(10), 1);
    EXPECT_EQ(TransferFee(11), 2);
    EXPECT_EQ(TransferFee(2000000000), 200000000);
}

}  // namespace
}  // namespace net::service

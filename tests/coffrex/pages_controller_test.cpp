// The main dialog's, membership, game-service and personal pages' controllers.
#include <gtest/gtest.h>

#include "coffrex/app/logic/main_controller.h"
#include "coffrex/items/logic/items_controller.h"
#include "coffrex/member/logic/member_controller.h"
#include "coffrex/profile/logic/profile_controller.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"
#include "tests/coffrex/coffrex_fakes.h"

using namespace coffrex;
using namespace coffrex_test;
namespace svc = net::service;

namespace {

// Start fields in order: host, port 1, user number 100234, name ann, login password loginpw,
// silver, tier, expiry, two further values 1 and 5 (sex and face per the profile test), then the
// page value. MakeAccount(0, 5000, "3") builds "h,1,100234,ann,loginpw,5000,0,2027-01-31,1,5,3".
Account MakeAccount(int tier, qint64 silver = 5000, const char* page = "0") {
    return Account(ParseStartFields(QStringLiteral("h,1,100234,ann,loginpw,%1,%2,2027-01-31,1,5,%3")
                                        .arg(silver)
                                        .arg(tier)
                                        .arg(QString::fromLatin1(page))));
}

// Every header is kept, so back() is the latest one; page stays empty until ShowPage is called.
struct FakeMainView : MainView {
    std::vector<Header> headers;
    std::optional<Page> page;
    void ShowHeader(const Header& h) override { headers.push_back(h); }
    void ShowPage(Page p) override { page = p; }
};

}  // namespace

TEST(MainDialog, HeaderFirstPageAndSafeBoxQuery) {
    Account account = MakeAccount(0, 5000, "3");
    RecordingSink sink;
    FakeMainView view;
    MainController controller(account, sink, view, 3);
    controller.Start();
    // Start picks the member page, fills the header and sends the safe box query; for tier 0 the
    // expiry reads "(无)" even though the start fields carry 2027-01-31.
    EXPECT_EQ(view.page, Page::kMember);
    ASSERT_FALSE(view.headers.empty());
    EXPECT_EQ(view.headers.back().silver, u"5000");
    EXPECT_EQ(view.headers.back().tierName, u"普通玩家");
    EXPECT_EQ(view.headers.back().expiry, u"(无)");
    EXPECT_EQ(view.headers.back().safeBox, u"未知");
    const auto query = sink.last<svc::SafeBoxQueryMsg>();
    ASSERT_TRUE(query);
    EXPECT_EQ(svc::FromLayout(*query).userName, "ann");

    // A SafeBoxBalance of 1200 replaces "未知" with "1200" in a fresh header.
    controller.HandlePacket(Received(svc::ToLayout(svc::SafeBoxBalance{1200})));
    EXPECT_EQ(view.headers.back().safeBox, u"1200");
    // Silver and tier changes reach the header (10928, 10929).
    account.setSilver(777);
    EXPECT_EQ(view.headers.back().silver, u"777");
    // Tier 2 shows its name together with the expiry passed to setMembership.
    account.setMembership(2, QStringLiteral("2027-03-01"));
    EXPECT_EQ(view.headers.back().tierName, u"黄钻会员");
    EXPECT_EQ(view.headers.back().expiry, u"2027-03-01");
}

namespace {

// Records the last state pushed by the controller: which of the three choices are enabled, the
// chosen index, the purchase caption and whether buying is enabled, and how many times
// descriptions were reloaded.
struct FakeMemberView : member::MemberView {
    ScriptedMessages messages;
    bool blue = false, yellow = false, red = false;
    int choice = -1;
    QString caption;
    bool purchasable = false;
    int reloads = 0;
    void ShowMessage(const QString& t) override { messages.show(t); }
    bool Ask(const QString& q) override { return messages.ask(q); }
    void SetChoicesEnabled(bool b, bool y, bool r) override {
        blue = b;
        yellow = y;
        red = r;
    }
    void SetChoice(int c) override { choice = c; }
    void SetPurchase(const QString& c, bool enabled) override {
        caption = c;
        purchasable = enabled;
    }
    void ReloadDescriptions() override { ++reloads; }
};

}  // namespace

TEST(MemberPage, CaptionsFollowTheTables) {
    struct Case {
        int tier, choose;
        int initialChoice;
        const char16_t* caption;
        bool blue, yellow, red;
    };
    // Each row: the account's tier, the index chosen, the index Start must select, the caption
    // after choosing, and the three enables. Tier 1 choosing its own index 0 reads "会员延期" and
    // choosing 2 reads "会员升级"; tier 3 may only keep red (index 2); tier 4 starts on index 3 with
    // nothing enabled.
    const Case cases[] = {
        {0, 2, 0, u"会员加入", true, true, true},    {1, 0, 0, u"会员延期", true, true, true},
        {1, 2, 0, u"会员升级", true, true, true},    {3, 2, 2, u"会员延期", false, false, true},
        {4, 3, 3, u"加入会员", false, false, false},
    };
    for (const Case& c : cases) {
        Account account = MakeAccount(c.tier);
        RecordingSink sink;
        FakeMemberView view;
        member::MemberController controller(account, sink, view);
        controller.Start();
        EXPECT_EQ(view.choice, c.initialChoice) << c.tier;
        controller.Choose(c.choose);
        EXPECT_EQ(view.caption, QString::fromUtf16(c.caption)) << c.tier << "/" << c.choose;
        EXPECT_EQ(std::tuple(view.blue, view.yellow, view.red),
                  std::tuple(c.blue, c.yellow, c.red));
        // Only the tier 4 row leaves buying disabled.
        EXPECT_EQ(view.purchasable, c.tier != 4);
    }
}

TEST(MemberPage, PurchaseAndReplies) {
    Account account = MakeAccount(1);
    RecordingSink sink;
    FakeMemberView view;
    member::MemberController controller(account, sink, view);
    controller.Start();
    // From tier 1, choice 2 asks for tier 3, as the sent request shows below.
    controller.Choose(2);
    // The first question is answered no, so the first Purchase sends nothing; the second finds the
    // queue empty and gets yes.
    view.messages.answers = {false};
    controller.Purchase(true);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(view.messages.asked.back(), u"加入会员需要银子，您确认要加入吗？");
    controller.Purchase(true);
    const auto sent = sink.last<svc::MembershipRequestMsg>();
    ASSERT_TRUE(sent);
    const svc::Membership m = svc::FromLayout(*sent);
    EXPECT_EQ(m.tier, 3);
    EXPECT_EQ(m.action, svc::kUpgrade);
    EXPECT_TRUE(m.autoRenew);
    EXPECT_EQ(m.months, 1);
    EXPECT_EQ(m.loginPassword, "loginpw");
    EXPECT_EQ(sent->ints[12], 0);

    // A default-built reply is treated as a refusal: the failure text is shown and the tier stays
    // 1.
    svc::MembershipReply refused;
    controller.HandlePacket(Received(svc::ToLayout(refused)));
    EXPECT_EQ(view.messages.shown.back(), u"加入会员未成功，请确认帐户内是否有足够的银子数");
    EXPECT_EQ(account.tier(), 1);

    int tierSignals = 0;
    // Connected only after the refusal, so the count of 1 shows the accepted reply emits
    // tierChanged once.
    QObject::connect(&account, &Account::tierChanged, [&](int) { ++tierSignals; });
    controller.HandlePacket(Received(svc::ToLayout(svc::MembershipReply{true, 3, "2027-05-01"})));
    EXPECT_EQ(view.messages.shown.back(), u"成功加入会员服务，祝您玩得愉快！");
    EXPECT_EQ(account.tier(), 3);
    EXPECT_EQ(account.expiry(), u"2027-05-01");
    EXPECT_EQ(tierSignals, 1);
    // reloads counts every call since Start, so 2 covers the whole test.
    EXPECT_EQ(view.reloads, 2);
    // A red member may now choose only red.
    EXPECT_EQ(std::tuple(view.blue, view.yellow, view.red), std::tuple(false, false, true));
}

namespace {

// resetVisible starts true, so the false seen after Start comes from the controller.
struct FakeItemsView : items::ItemsView {
    ScriptedMessages messages;
    QStringList games;
    int selected = -2;
    QStringList stats;
    bool resetVisible = true;
    std::vector<items::ShopRow> shop;
    std::vector<items::OwnRow> own;
    QStringList opened;
    void ShowMessage(const QString& t) override { messages.show(t); }
    bool Ask(const QString& q) override { return messages.ask(q); }
    void ShowGames(const QStringList& names, int s) override {
        games = names;
        selected = s;
    }
    void ShowStats(const QString& a, const QString& b, const QString& c) override {
        stats = {a, b, c};
    }
    void SetResetButtonsVisible(bool v) override { resetVisible = v; }
    void ShowShopItems(const std::vector<items::ShopRow>& rows) override { shop = rows; }
    void ShowOwnItems(const std::vector<items::OwnRow>& rows) override { own = rows; }
    void OpenCentrePage(const QString& path) override { opened << path; }
};

// Each game row: game number, three statistics shown in order, and the name in GBK as carried on
// the wire. The second statistic is the rating: a rating reset of game 9 sends 1200 and then shows
// it as "0".
svc::Statistics TwoGames() {
    svc::Statistics s;
    s.games.push_back({7, 120, 1500, 3, ToGbk(QStringLiteral("斗地主"))});
    s.games.push_back({9, 40, 1200, 0, ToGbk(QStringLiteral("象棋"))});
    return s;
}

}  // namespace

TEST(ItemsPage, StatisticsAndReset) {
    Account account = MakeAccount(0);
    RecordingSink sink;
    FakeItemsView view;
    items::ItemsController controller(account, sink, view);
    controller.Start();
    // Reset buttons stay hidden until statistics arrive.
    EXPECT_FALSE(view.resetVisible);
    controller.Reset(items::ResetKind::kScore);  // nothing chosen yet: nothing happens
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(view.messages.asked.isEmpty());

    controller.AskStatistics();
    EXPECT_EQ(sink.types(), std::vector<int32_t>{svc::msg::kStatisticsRequest});
    EXPECT_EQ(net::UnpackAs<svc::StatisticsRequestMsg>(sink.sent[0])->value, svc::kStatisticsAsk);
    controller.HandlePacket(Received(svc::ToLayout(TwoGames())));
    EXPECT_EQ(view.games, (QStringList{"斗地主", "象棋"}));
    // The first game is selected and its figures 120, 1500, 3 are shown.
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.stats, (QStringList{"120", "1500", "3"}));
    EXPECT_TRUE(view.resetVisible);

    controller.ChooseGame(1);
    EXPECT_EQ(view.stats, (QStringList{"40", "1200", "0"}));
    // Choosing index 1 selects game 9; the reset confirms (an empty answer queue means yes) and
    // sends that game's current rating 1200 and the tier 0.
    controller.Reset(items::ResetKind::kRating);
    EXPECT_EQ(view.messages.asked.back(), u"清零需要消耗一定的银子，现在就清零吗？");
    const svc::Reset r = svc::FromLayout(*sink.last<svc::ResetRequestMsg>());
    EXPECT_EQ(r.game, 9);
    EXPECT_EQ(r.currentValue, 1200);
    EXPECT_EQ(r.kind, svc::kResetRating);
    EXPECT_EQ(r.memberTier, 0);

    // Result 1 for the rating zeroes only the middle figure: 40, 1200, 0 becomes 40, 0, 0.
    controller.HandlePacket(Received(svc::ToLayout(svc::ResetReply{9, 1, svc::kResetRating})));
    EXPECT_EQ(view.messages.shown.back(), u"恭喜您，清零成功！");
    EXPECT_EQ(view.stats, (QStringList{"40", "0", "0"}));
    controller.HandlePacket(Received(svc::ToLayout(svc::ResetReply{9, 0, svc::kResetScore})));
    EXPECT_EQ(view.messages.shown.back(), u"对不起，清零失败，请重试！");
}

// With no silver, tier 2 opens the centre's edit page instead of sending; tiers 3 and 4 send the
// reset anyway. No Start is needed: the statistics reply alone leaves a game chosen.
TEST(ItemsPage, ResetWithoutSilverByTier) {
    struct Case {
        int tier;
        bool sent;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        Account account = MakeAccount(c.tier, 0);
        RecordingSink sink;
        FakeItemsView view;
        items::ItemsController controller(account, sink, view);
        controller.HandlePacket(Received(svc::ToLayout(TwoGames())));
        controller.Reset(items::ResetKind::kEscapes);
        EXPECT_EQ(!sink.sent.empty(), c.sent) << c.tier;
        EXPECT_EQ(view.opened, c.sent ? QStringList{} : QStringList{"/gczedit.aspx"}) << c.tier;
    }
}

TEST(ItemsPage, ItemLists) {
    Account account = MakeAccount(0);
    RecordingSink sink;
    FakeItemsView view;
    items::ItemsController controller(account, sink, view);
    controller.AskShopItems();
    controller.AskOwnItems();
    EXPECT_EQ(sink.types(),
              (std::vector<int32_t>{svc::msg::kAllItemsRequest, svc::msg::kOwnItemsRequest}));
    // The shop list is asked with value 1, the player's own items with 0.
    EXPECT_EQ(net::UnpackAs<svc::AllItemsRequestMsg>(sink.sent[0])->value, 1);
    EXPECT_EQ(net::UnpackAs<svc::OwnItemsRequestMsg>(sink.sent[1])->value, 0);

    svc::AllItems all;
    // Fields are price 300, number 11, name and use, the texts in GBK as on the wire; the row
    // shows each as a string.
    all.items.push_back(
        {300, 11, ToGbk(QStringLiteral("喇叭")), ToGbk(QStringLiteral("全服喊话"))});
    controller.HandlePacket(Received(svc::ToLayout(all)));
    ASSERT_EQ(view.shop.size(), 1u);
    EXPECT_EQ(view.shop[0].name, u"喇叭");
    EXPECT_EQ(view.shop[0].price, u"300");
    EXPECT_EQ(view.shop[0].use, u"全服喊话");
    EXPECT_EQ(view.shop[0].number, u"11");
    svc::OwnItems own;
    own.items.push_back({2, ToGbk(QStringLiteral("喇叭"))});
    controller.HandlePacket(Received(svc::ToLayout(own)));
    ASSERT_EQ(view.own.size(), 1u);
    EXPECT_EQ(view.own[0].count, u"2");
    // Item results 1 and 0 show "成功" and "未成功" in that order.
    controller.HandlePacket(Received(svc::ToLayout(svc::ItemResult{1})));
    controller.HandlePacket(Received(svc::ToLayout(svc::ItemResult{0})));
    EXPECT_EQ(view.messages.shown, (QStringList{"成功", "未成功"}));
}

namespace {

// clears keeps every ClearPasswordBoxes call so a test can check which boxes each reply emptied.
struct FakeProfileView : profile::ProfileView {
    ScriptedMessages messages;
    QString name;
    int sex = -1, face = -1;
    bool boxesEnabled = true;
    std::vector<bank::ClearBoxes> clears;
    void ShowMessage(const QString& t) override { messages.show(t); }
    bool Ask(const QString& q) override { return messages.ask(q); }
    void ShowProfile(const QString& n, int s, int f) override {
        name = n;
        sex = s;
        face = f;
    }
    void SetPasswordBoxesEnabled(bool e) override { boxesEnabled = e; }
    void ClearPasswordBoxes(bank::ClearBoxes which) override { clears.push_back(which); }
};

}  // namespace

TEST(ProfilePage, StartAndFaceOnlyChange) {
    Account account = MakeAccount(0);  // sex 1, face 5
    RecordingSink sink;
    FakeProfileView view;
    profile::ProfileController controller(account, sink, view);
    controller.Start();
    EXPECT_EQ(view.name, u"ann");
    // The view is zero based: stored sex 1 shows index 0 and stored face 5 shows index 4.
    EXPECT_EQ(view.sex, 0);  // "男"
    EXPECT_EQ(view.face, 4);
    EXPECT_FALSE(view.boxesEnabled);

    // Submitted index 1 stores as gender 0 and face index 9 as face 10; with the password flag
    // false the three typed passwords are not sent.
    controller.Submit({1, 9, false, "typed", "but", "unticked"});
    const svc::ProfileChange p = svc::FromLayout(*sink.last<svc::ProfileChangeRequestMsg>());
    EXPECT_EQ(p.gender, 0);
    EXPECT_EQ(p.face, 10);
    EXPECT_FALSE(p.changePassword);
    EXPECT_TRUE(p.oldPassword.empty());
    EXPECT_TRUE(p.newPassword.empty());

    // Only after kProfileChanged does the account take the new sex and face.
    controller.HandlePacket(Received(svc::ToLayout(svc::ProfileChangeReply{svc::kProfileChanged})));
    EXPECT_EQ(view.messages.shown.back(), u"个人信息修改成功，请重新登录游戏大厅！");
    EXPECT_EQ(account.sex(), 0);
    EXPECT_EQ(account.face(), 10);
}

TEST(ProfilePage, PasswordChangeChecksAndReplies) {
    Account account = MakeAccount(0);
    RecordingSink sink;
    FakeProfileView view;
    profile::ProfileController controller(account, sink, view);
    // A five-character new password is refused before anything is sent, and only the new and
    // confirm boxes are cleared; the 13-character one below goes out with the flag and both
    // passwords.
    controller.Submit({0, 0, true, "old", "12345", "12345"});
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(view.messages.shown.back(), u"新密码必须6位以上或不能为空,请输入密码!");
    EXPECT_EQ(view.clears.back(), bank::ClearBoxes::kNewAndConfirm);

    controller.Submit({0, 0, true, "old", "1234567890123", "1234567890123"});
    const svc::ProfileChange p = svc::FromLayout(*sink.last<svc::ProfileChangeRequestMsg>());
    EXPECT_TRUE(p.changePassword);
    EXPECT_EQ(p.oldPassword, "old");
    EXPECT_EQ(p.newPassword, "1234567890123");

    // Results 0, 1000 and 1234 all read as a wrong old password and clear all boxes; clears is
    // emptied first so each reply is checked alone.
    for (int result : {0, 1000, 1234}) {
        view.clears.clear();
        controller.HandlePacket(Received(svc::ToLayout(svc::ProfileChangeReply{result})));
        EXPECT_EQ(view.messages.shown.back(), u"旧密码不正确，修改失败！") << result;
        EXPECT_EQ(view.clears, std::vector{bank::ClearBoxes::kAll});
    }
    const int shown = int(view.messages.shown.size());
    controller.HandlePacket(Received(svc::ToLayout(svc::ProfileChangeReply{5})));
    EXPECT_EQ(int(view.messages.shown.size()), shown) << "other values show nothing";
    EXPECT_EQ(account.face(), 5) << "a refused change is not stored";
}

// The rules of the users' actions: seat clicks with the black list and the table password,
// kick rights, the friend and black lists, finding a user, and the settings exchange.
#include "hall/room/logic/find_user.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "hall/room/logic/settings_rules.h"
#include "platform/gbk_text.h"
#include "tests/hall/room/room_controller_fixture.h"

namespace hall::room::testing {
namespace {

namespace r = net::room;

using RoomRulesTest = RoomFixture;

// Table 1 holds user 901 at seat 0 (a friend) and 902 at seat 2 (black-listed); table 4 is
// empty; the own user sits at table 6.
TEST_F(RoomRulesTest, SeatClicksFollowTheBlackListAndPasswordRules) {
    // Each row is one click on seat 3 of `table`. `asked` tells whether the password prompt must
    // appear. An empty `message` means a 39 must go out carrying `offered`; a cancelled prompt
    // sends nothing and shows nothing.
    struct Case {
        const char* name;
        int table;
        bool refuseBlackListed;        // the "不与黑名单里的用户同桌" setting
        QString tablePassword;         // table 1's password
        std::optional<QString> typed;  // the prompt's answer (nullopt: cancelled)
        bool asked;
        QString message;  // shown instead of sending
        QString offered;  // the password sent with 39
    };
    const QString pw = QStringLiteral("门");
    // Traced: "right password" types table 1's own password, so it is sent. On the own table 6 the
    // prompt is skipped and table 6's password is sent anyway. Table 4 never gets a password, so
    // the offer falls back to the stored settings' password "我的".
    const Case cases[] = {
        {"black-listed occupant refused", 1, true, {}, {}, false, texts::kBlackListAtTable, {}},
        {"black-listed occupant allowed", 1, false, {}, {}, false, {}, {}},
        {"right password", 1, false, pw, pw, true, {}, pw},
        {"wrong password", 1, false, pw, QStringLiteral("x"), true, texts::kWrongPassword, {}},
        {"cancelled prompt", 1, false, pw, std::nullopt, true, {}, {}},
        {"own table: no prompt", 6, false, pw, std::nullopt, false, {}, pw},
        {"empty table takes the own setting", 4, false, {}, {}, false, {}, QStringLiteral("我的")},
    };
    // The fixture is shared by all rows, so the sent packets, messages and prompt count are reset
    // and the room is entered again before each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sent.clear();
        dialogs.messages.clear();
        dialogs.passwordAsked = 0;
        enter();
        r::TableSettings stored;
        // The stored flag is the inverse of the form's "refuse" setting: refusing black-listed
        // users stores 0.
        stored.allowBlackListed = c.refuseBlackListed ? 0 : 1;
        // This stored password is the one an empty table's sit request offers (last row).
        stored.password = ToGbk(QStringLiteral("我的"));
        deliver(Received(r::ToStored(stored)));
        // Friend and black lists arrive before the users are added, so the occupants of table 1
        // are already marked when the click is judged.
        deliver(Received(r::FriendList({901})));
        deliver(Received(r::BlackList({902})));
        addUser(901, QStringLiteral("友"), 1, 0);
        addUser(902, QStringLiteral("敌"), 1, 2);
        // The sit reply puts the own user at table 6, seat 0, which is the
        // currentTable/currentSeat the request must report.
        deliver(Received(r::ToLayout(r::SitReply{0, kServer, kRoom, 6, 0, 0, ""})));
        // Passwords for the table being clicked (the own table gets one too).
        const int pwTable = c.table == 6 ? 6 : 1;
        // Only one table has a password per case: table 6 for the own-table row, table 1 for all
        // others.
        deliver(Received(
            r::ToLayout(std::vector<r::TablePassword>{{pwTable, 901, ToGbk(c.tablePassword)}})));
        dialogs.passwordAnswer = c.typed;

        controller->seatClicked(c.table, 3);
        EXPECT_EQ(dialogs.passwordAsked, c.asked ? 1 : 0);
        const auto sits = link.ofType(net::msg::kMsg39);
        // Refused cases: either a message replaced the request, or the prompt was cancelled (asked
        // with no answer). Neither sends a 39, and a cancel shows no message.
        if (!c.message.isEmpty() || (c.asked && !c.typed)) {
            EXPECT_TRUE(sits.empty());
            EXPECT_EQ(dialogs.messages,
                      c.message.isEmpty() ? QStringList{} : QStringList{c.message});
            // Tables are cleared before `continue` as well, so the next case's addUser calls start
            // on empty tables.
            controller->clearAllTables();
            continue;
        }
        ASSERT_EQ(sits.size(), 1u);
        const r::SitRequest sent = r::FromLayout(*net::UnpackAs<net::Msg39>(sits[0]));
        EXPECT_EQ(sent.table, c.table);
        EXPECT_EQ(sent.seat, 3);
        EXPECT_EQ(FromGbk(sent.password), c.offered);
        EXPECT_EQ(sent.currentTable, 6);
        EXPECT_EQ(sent.currentSeat, 0);
        EXPECT_EQ(sent.face, 9);
        // Only table 1 has occupants: the request flags seat 0 (friend 901) in friendAt and seat 2
        // (black-listed 902) in blackAt, and neither seat in the other array.
        if (c.table == 1) {
            EXPECT_TRUE(sent.friendAt[0]);
            EXPECT_FALSE(sent.friendAt[2]);
            EXPECT_TRUE(sent.blackAt[2]);
            EXPECT_FALSE(sent.blackAt[0]);
        }
        controller->clearAllTables();
    }
}

// Traced: own tier 2 may kick tiers 0 and 1 but not 2 or 3, so the own tier must be strictly
// higher; tier 0 kicks nobody. User 700005 is refused even from tier 4 over tier 0, so the user
// number is checked as well as the tiers.
TEST(RoomRules, KickNeedsAHigherMemberTier) {
    struct Case {
        int own, other;
        int32_t user;
        bool allowed;
    };
    const Case cases[] = {
        {2, 0, 1000, true},  {2, 1, 1000, true}, {2, 2, 1000, false},   {2, 3, 1000, false},
        {0, 0, 1000, false}, {4, 3, 1000, true}, {4, 0, 700005, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayKick(c.own, c.other, c.user), c.allowed) << c.own << " " << c.other;
}

TEST_F(RoomRulesTest, KickSendsOnlyWithinTheRights) {
    enter();  // own tier 2
    // Neither user sits at a table (-1, -1). The last argument is the tier compared with the own
    // tier 2: 910 is below it and 911 equal to it.
    addUser(910, QStringLiteral("低"), -1, -1, r::kFree, 1);
    addUser(911, QStringLiteral("同"), -1, -1, r::kFree, 2);
    // An equal tier and an unknown number (999) must both send no 140.
    controller->userCommand(UserCommand::kKick, 911);
    controller->userCommand(UserCommand::kKick, 999);  // unknown
    EXPECT_TRUE(link.ofType(net::msg::kMsg140).empty());
    controller->userCommand(UserCommand::kKick, 910);
    const auto kicks = link.ofType(net::msg::kMsg140);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].userNumber, 910);  // the header names the kicked user
}

// Traced order: AddBlack sends 125; AddFriend sends 123 and takes 920 off the black list without a
// 131; RemoveFriend sends 129; AddBlack again sends 125; RemoveBlack sends 131.
TEST_F(RoomRulesTest, FriendAndBlackListActionsChangeTheListsAndTellTheServerOfKnownUsers) {
    enter();
    addUser(920, QStringLiteral("某"), 2, 1);
    controller->userCommand(UserCommand::kAddBlack, 920);
    controller->userCommand(UserCommand::kAddFriend, 920);
    EXPECT_TRUE(controller->model().friends.contains(920));
    EXPECT_FALSE(controller->model().blackList.contains(920));
    controller->userCommand(UserCommand::kRemoveFriend, 920);
    controller->userCommand(UserCommand::kAddBlack, 920);
    controller->userCommand(UserCommand::kRemoveBlack, 920);
    std::vector<int32_t> types;
    for (const net::Packet& p : link.sent)
        if (p.type >= 123 && p.type <= 131) types.push_back(p.type);
    EXPECT_EQ(types, (std::vector<int32_t>{125, 123, 129, 125, 131}));
    const auto removal = net::UnpackAs<net::Msg131>(link.ofType(net::msg::kMsg131)[0]);
    // The removal names its action in the third text field.
    EXPECT_EQ(removal->texts[2], "WM_REMOVE_BLACK");

    // A user who left: only the local list changes.
    link.sent.clear();
    // 921 was never added to the room, so the friend list changes but nothing is sent.
    controller->userCommand(UserCommand::kAddFriend, 921);
    EXPECT_TRUE(controller->model().friends.contains(921));
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(RoomRulesTest, FindUserByNumberOrNickname) {
    enter();
    addUser(930, QStringLiteral("找我"), 7, 3);
    // Rows: the number text in number mode and the nickname in nickname mode both find table 7.
    // The nickname typed in number mode is not found, and "93" does not match 930, so number
    // search needs the exact number.
    for (auto [text, byNumber, expected] :
         {std::tuple{QStringLiteral("930"), true, texts::UserPlaysAt(7)},
          {QStringLiteral("找我"), false, texts::UserPlaysAt(7)},
          {QStringLiteral("找我"), true, texts::kUserNotPlaying},
          {QStringLiteral("93"), true, texts::kUserNotPlaying}}) {
        dialogs.messages.clear();
        controller->findUser(text, byNumber);
        EXPECT_EQ(dialogs.messages, QStringList{expected}) << text.toStdString();
    }
    // The message counts tables from one: table index 7 is shown as [8].
    EXPECT_EQ(texts::UserPlaysAt(7), QStringLiteral("您要找的用户现正在第[8]桌游戏"));
}

TEST(RoomRules, FindNumberBoxTakesUpToSixDigits) {
    // Accepted: empty text and one to six ASCII digits, leading zero allowed. Refused: seven
    // digits, a letter, a space, and full-width digits.
    for (auto [text, ok] : {std::pair{"", true},
                            {"123456", true},
                            {"0987", true},
                            {"1234567", false},
                            {"12a", false},
                            {"1 2", false},
                            {"１２", false}})
        EXPECT_EQ(FindNumberTextAccepted(QString::fromUtf8(text)), ok) << text;
}

TEST(RoomRules, SettingsPasswordIsTrimmedAndLimitedToTwelveGbkBytes) {
    struct Case {
        bool checked;
        QString typed;
        std::optional<QString> refusal;
        QString kept;
    };
    // The password is trimmed before it is measured. Twelve ASCII letters are 12 GBK bytes and
    // pass, thirteen fail. Six Chinese characters are 12 bytes at two each and pass, seven are 14
    // and fail. Blanks trim to empty, and an unchecked box skips both checks and keeps no
    // password.
    const Case cases[] = {
        {true, QStringLiteral("  abcdefghijkl "), std::nullopt, QStringLiteral("abcdefghijkl")},
        {true, QStringLiteral("abcdefghijklm"), texts::kPasswordLength, {}},
        {true, QStringLiteral("六个汉字密码"), std::nullopt, QStringLiteral("六个汉字密码")},
        {true, QStringLiteral("七个汉字的密码"), texts::kPasswordLength, {}},
        {true, QStringLiteral("   "), texts::kPasswordEmpty, {}},
        {false, QStringLiteral("anything at all, too long"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SettingsForm form;
        form.passwordChecked = c.checked;
        form.password = c.typed;
        EXPECT_EQ(ValidateSettingsForm(form), c.refusal) << c.typed.toStdString();
        if (!c.refusal) {
            // The name argument is empty here, since only the password's conversion is checked.
            EXPECT_EQ(FromGbk(SettingsFromForm(form, {}).password), c.kept);
        }
    }
}

// Each form box is the inverse of its stored flag: allowSameAddress 0 shows refuseSameAddress,
// allowBlackListed 1 leaves refuseBlackListed off, friendsLimited 1 leaves friendsNotLimited off.
// A non-empty password ticks passwordChecked.
TEST(RoomRules, SettingsFormShowsTheInverseOfTheStoredFlags) {
    r::TableSettings stored;
    stored.allowSameAddress = 0;
    stored.allowBlackListed = 1;
    stored.friendsLimited = 1;
    stored.invitations = 2;
    stored.password = "pw";
    stored.bossKey = "Q";
    const SettingsForm form = FormFrom(stored);
    EXPECT_TRUE(form.refuseSameAddress);
    EXPECT_FALSE(form.refuseBlackListed);
    EXPECT_FALSE(form.friendsNotLimited);
    EXPECT_TRUE(form.passwordChecked);
    // SettingsFromForm takes the name from its argument, so the name is cleared before the round
    // trip is compared. Every other field, invitations 2 included, must come back as stored.
    r::TableSettings back = SettingsFromForm(form, QStringLiteral("名"));
    back.name.clear();
    EXPECT_EQ(back, stored);
}

// Records each form the controller shows and counts the closes, so the test can read the form it
// would edit.
struct RecordingSettingsView : SettingsView {
    void showSettings(const SettingsForm& f) override { shown.push_back(f); }
    void closeSettings() override { ++closed; }
    std::vector<SettingsForm> shown;
    int closed = 0;
};

TEST_F(RoomRulesTest, SettingsExchangeAsksChangesAndBindsTheBossKey) {
    enter();
    RecordingSettingsView view;
    // Opening sends one 121 request and shows a form at once; a second form follows when the
    // stored settings arrive.
    controller->openSettings(&view);
    ASSERT_EQ(link.ofType(net::msg::kMsg121).size(), 1u);
    r::TableSettings stored;
    stored.bossKey = "Z";
    deliver(Received(r::ToStored(stored)));
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown.back().bossKey, QStringLiteral("Z"));

    // Starts from the form built from the delivered settings (boss key "Z") and changes two
    // fields.
    SettingsForm form = view.shown.back();
    form.bossKey = QStringLiteral("K");
    form.refuseSameAddress = true;
    // Refused: a failure notice, OK closes the dialog, the settings stay.
    ASSERT_TRUE(controller->changeSettings(form));
    // A result of 0 is a refusal: a failure notice with icon 1, the dialog closes, and the stored
    // boss key stays "Z".
    deliver(Received(r::SettingsResult(0)));
    EXPECT_EQ(dialogs.notices.back().text, texts::kSettingsFailed);
    EXPECT_EQ(dialogs.notices.back().icon, 1);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(controller->settings().bossKey, "Z");

    // Accepted but the key is taken: the dialog stays open.
    bossKeyFree = false;
    ASSERT_TRUE(controller->changeSettings(form));
    // A result of 1 applies the settings even when the key cannot be bound: allowSameAddress
    // becomes 0 from refuseSameAddress, but the dialog stays open and only the notice changes.
    deliver(Received(r::SettingsResult(1)));
    EXPECT_EQ(dialogs.notices.back().text, texts::kHotKeyTaken);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(controller->settings().allowSameAddress, 0);

    bossKeyFree = true;
    ASSERT_TRUE(controller->changeSettings(form));
    deliver(Received(r::SettingsResult(1)));
    EXPECT_EQ(dialogs.notices.back().text, texts::kSettingsChanged);
    EXPECT_EQ(dialogs.notices.back().icon, 2);
    EXPECT_EQ(view.closed, 2);
    // The two accepted results each tried to bind "K", the refused one did not. All three attempts
    // sent a 119.
    EXPECT_EQ(bossKeys, (std::vector<QString>{QStringLiteral("K"), QStringLiteral("K")}));
    const auto changes = link.ofType(net::msg::kMsg119);
    EXPECT_EQ(changes.size(), 3u);

    // An invalid password sends nothing.
    form.passwordChecked = true;
    form.password = QStringLiteral(" ");
    // A blank password with the box ticked fails validation before sending: false is returned, no
    // fourth 119 goes out, and the refusal shows as a message.
    EXPECT_FALSE(controller->changeSettings(form));
    EXPECT_EQ(link.ofType(net::msg::kMsg119).size(), 3u);
    EXPECT_EQ(dialogs.messages.back(), texts::kPasswordEmpty);
}

TEST_F(RoomRulesTest, TablePasswordBoxNeedsAMemberTier) {
    // Before enter() the fixture's tier 2 allows the password box without any notice.
    EXPECT_TRUE(controller->mayTogglePassword());  // tier 2
    EXPECT_TRUE(dialogs.notices.empty());
    enter();
    r::UserFigures own;
    own.userNumber = kOwn;
    own.vip = 0;
    // Own figures with vip 0 are delivered for the own number, which drops the own tier.
    deliver(Received(r::ToLayout(own)));
    EXPECT_FALSE(controller->mayTogglePassword());
    ASSERT_EQ(dialogs.notices.size(), 1u);
    EXPECT_EQ(dialogs.notices[0].text, texts::kPasswordForVipOnly);
    // The refusal is a notice with icon 4 that counts down from 5 seconds.
    EXPECT_EQ(dialogs.notices[0].icon, 4);
    EXPECT_EQ(dialogs.notices[0].countdownSeconds, 5);
}

TEST_F(RoomRulesTest, PrivateLinesAndInvitationsFollowTheRoomRules) {
    enter();
    deliver(Received(r::BlackList({940})));
    // A line from a black-listed user is refused.
    EXPECT_FALSE(controller->privateLineArrived(940));
    EXPECT_TRUE(controller->privateLineArrived(kOwn));
    EXPECT_EQ(dialogs.sounds, 0);  // the own line makes no sound
    // A line from any other user is accepted and makes exactly one sound.
    EXPECT_TRUE(controller->privateLineArrived(941));
    EXPECT_EQ(dialogs.sounds, 1);
    controller->invitationArrived(QStringLiteral("甲"), QStringLiteral("乙"), 4);
    // The table index 4 is shown counting from one, as 5.
    EXPECT_EQ(dialogs.invitations, QStringList{QStringLiteral("甲 邀请 乙 加入到第 5 桌子。")});
}

}  // namespace
}  // namespace hall::room::testing

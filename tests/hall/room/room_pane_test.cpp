// The room's widgets offscreen: the toolbar, the settings dialog against the controller, the
// find-user dialog's boxes, the invitation dialog's ticks, all reachable from the keyboard.
#include "hall/room/ui/room_pane.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "hall/room/logic/room_texts.h"
#include "hall/room/ui/find_user_dialog.h"
#include "hall/room/ui/invitation_dialog.h"
#include "hall/room/ui/room_toolbar.h"
#include "hall/room/ui/settings_dialog.h"
#include "platform/gbk_text.h"
#include "tests/hall/room/room_controller_fixture.h"

namespace hall::room::testing {
namespace {

namespace r = net::room;

// A pane on a fake link whose notices are answered with OK and recorded.
struct PaneFixture : ::testing::Test {
    PaneFixture() {
        // After the move the pane owns the fake link; the raw pointer is kept for inspecting sent
        // packets.
        auto fake = std::make_unique<FakeLink>();
        link = fake.get();
        RoomPaneSetup setup;
        setup.own.number = kOwn;
        setup.own.name = QStringLiteral("自己");
        setup.own.vip = 0;
        // list is declared before pane, so it exists before the pane can call this.
        setup.env.gameList = [this]() -> const gamelist::GameList& { return list; };
        setup.env.webBase = QStringLiteral("http://centre");
        // Bound boss keys are recorded and reported as bound.
        setup.env.bindBossKey = [this](const QString& key) {
            keys << key;
            return true;
        };
        // Every notice is recorded and answered with Accepted, as though the user pressed OK.
        setup.hooks.notices.responder = [this](const NoticeOptions& n) {
            notices << n.text;
            return int(QDialog::Accepted);
        };
        setup.hooks.messageSink = [this](const QString& text) { messages << text; };
        setup.openUrl = [this](const QString& url) {
            urls << url;
            return true;
        };
        pane = std::make_unique<RoomPane>(std::move(fake), std::move(setup));
        // Game 5, room kind 0: the rules link below is built from this game number.
        pane->controller().openRoom(kServer, kRoom, 5, 0);
    }
    // Packets go straight to the controller, bypassing the link.
    void deliver(net::Packet p) { pane->controller().handlePacket(p); }

    gamelist::GameList list = TestGameList();
    FakeLink* link = nullptr;
    QStringList notices, messages, urls, keys;
    std::unique_ptr<RoomPane> pane;
};

TEST_F(PaneFixture, ToolbarButtonsAreNamedFocusableAndAct) {
    // Each of the eight buttons needs an accessible name equal to its text and tab focus, so it
    // can be reached from the keyboard.
    const QStringList texts{"设置", "规则", "投拆", "兑换", "找人", "找座", "小喇叭", "祝福"};
    for (const QString& text : texts) {
        QPushButton* b = pane->toolbar()->button(text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        EXPECT_EQ(b->accessibleName(), text);
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << text.toStdString();
    }
    EXPECT_EQ(pane->toolbar()->height(), RoomToolbar::kHeight);
    // The rules and suggestion buttons open addresses under the web base, the rules one carrying
    // game 5.
    pane->toolbar()->button(QStringLiteral("规则"))->click();
    pane->toolbar()->button(QStringLiteral("投拆"))->click();
    EXPECT_EQ(urls, (QStringList{QStringLiteral("http://centre/client/gameinfo_5.html"),
                                 QStringLiteral("http://centre/User_suggest.aspx")}));
    int exchanges = 0;
    // Exchange opens no address; the pane only emits exchangeRequested.
    QObject::connect(pane.get(), &RoomPane::exchangeRequested, [&] { ++exchanges; });
    pane->toolbar()->button(QStringLiteral("兑换"))->click();
    EXPECT_EQ(exchanges, 1);
}

TEST_F(PaneFixture, SettingsDialogShowsSendsAndClosesOnSuccess) {
    SettingsDialog dialog(pane->controller());
    dialog.show();
    // Showing the dialog asks for the stored settings with one kMsg121.
    ASSERT_EQ(link->ofType(net::msg::kMsg121).size(), 1u);
    r::TableSettings stored;
    stored.allowSameAddress = 0;
    stored.invitations = 1;
    stored.bossKey = "Q";
    deliver(Received(r::ToStored(stored)));
    // A stored allowSameAddress of 0 shows as a checked box, so the box is the reverse of the
    // flag.
    EXPECT_TRUE(dialog.sameAddressBox()->isChecked());
    EXPECT_FALSE(dialog.blackListBox()->isChecked());
    EXPECT_TRUE(dialog.invitationButton(1)->isChecked());
    EXPECT_EQ(dialog.bossKeyEdit()->text(), QStringLiteral("Q"));
    EXPECT_EQ(dialog.bossKeyEdit()->maxLength(), 1);

    // Without a member tier the password box does not check.
    QTest::mouseClick(dialog.passwordBox(), Qt::LeftButton);
    EXPECT_FALSE(dialog.passwordBox()->isChecked());
    EXPECT_EQ(notices, QStringList{texts::kPasswordForVipOnly});

    // Ticking the black-list box sends allowBlackListed 0, the same reversal as the same-address
    // box.
    dialog.blackListBox()->setChecked(true);
    dialog.changeButton()->click();
    const auto changes = link->ofType(net::msg::kMsg119);
    ASSERT_EQ(changes.size(), 1u);
    const r::TableSettings sent = r::SettingsFrom(*net::UnpackAs<net::Msg119>(changes[0]));
    EXPECT_EQ(sent.allowSameAddress, 0);
    EXPECT_EQ(sent.allowBlackListed, 0);
    EXPECT_EQ(sent.invitations, 1);
    EXPECT_EQ(sent.bossKey, "Q");
    EXPECT_TRUE(sent.password.empty());
    // The dialog stays open until the server's result arrives.
    EXPECT_TRUE(dialog.isVisible());
    // Result 1 shows the changed notice, binds the boss key and closes the dialog as accepted.
    deliver(Received(r::SettingsResult(1)));
    EXPECT_EQ(notices.last(), texts::kSettingsChanged);
    EXPECT_EQ(keys, QStringList{QStringLiteral("Q")});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FindUserDialogTest, NumberBoxTakesDigitsOnlyAndEmptyOkAsks) {
    QStringList notices;
    NoticeHooks hooks;
    hooks.responder = [&](const NoticeOptions& n) {
        notices << n.text;
        return int(QDialog::Accepted);
    };
    FindUserDialog dialog(hooks);
    dialog.show();
    EXPECT_TRUE(dialog.nameMode()->isChecked());
    EXPECT_FALSE(dialog.numberEdit()->isEnabled());
    QTest::keyClicks(dialog.nameEdit(), QStringLiteral("someone"));
    dialog.numberMode()->click();
    EXPECT_TRUE(dialog.nameEdit()->text().isEmpty());  // switching clears both
    EXPECT_TRUE(dialog.numberEdit()->isEnabled());
    // Letters are refused, only six digits are kept, and a leading zero stays.
    for (auto [typed, kept] : {std::pair{"12a", ""}, {"1234567", "123456"}, {"0789", "0789"}}) {
        dialog.numberEdit()->clear();
        QTest::keyClicks(dialog.numberEdit(), QString::fromLatin1(typed));
        EXPECT_EQ(dialog.numberEdit()->text(), QString::fromLatin1(kept)) << typed;
    }
    EXPECT_TRUE(dialog.byNumber());
    EXPECT_EQ(dialog.text(), QStringLiteral("0789"));

    dialog.numberEdit()->clear();
    // OK with an empty number shows a notice and keeps the dialog open.
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(notices, QStringList{texts::kEnterWhomToFind});
    EXPECT_TRUE(dialog.isVisible());
    // Every focusable child must carry an accessible name.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus) EXPECT_FALSE(w->accessibleName().isEmpty());
}

TEST(InvitationDialogTest, ANewTextReplacesTheOldAndTenTicksClose) {
    InvitationDialog dialog(QStringLiteral("旧"));
    dialog.show();
    dialog.setText(QStringLiteral("新"));
    EXPECT_EQ(dialog.text(), QStringLiteral("新"));
    // kTicks - 1 ticks leave the dialog open; the last tick closes it.
    for (int i = 0; i < InvitationDialog::kTicks - 1; ++i) dialog.tick();
    EXPECT_TRUE(dialog.isVisible());
    dialog.tick();
    EXPECT_FALSE(dialog.isVisible());
    // Each tick lasts 700 ms.
    EXPECT_EQ(InvitationDialog::kTickMs, 700);
}

}  // namespace
}  // namespace hall::room::testing

// The account dialogs offscreen: every control named and reachable, digits-only boxes, and the
// controls a mode or the check box enables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include "hall/account/ui/personal_info_dialog.h"
#include "hall/account/ui/points_exchange_dialog.h"
#include "hall/account/ui/recharge_dialog.h"

namespace hall::account {
namespace {

// Session whose answers are all fixed and which only counts sends, so a test reads sends to see
// when a dialog asked the server for something; silver and profile updates are ignored.
struct QuietSession : AccountSession {
    // Raised by each send(); the points-exchange test expects one after construction and a second
    // after the other mode is chosen.
    int sends = 0;
    bool loggedIn() const override { return true; }
    net::account::AccountContext context() const override {
        return {100001, "lanzuan", 7, 3, 2, 1};
    }
    std::string passwordGbk() const override { return "pw"; }
    void send(net::Packet&, const std::shared_ptr<net::PacketReceiver>&) override { ++sends; }
    QString currentGameName() const override { return QStringLiteral("骰子"); }
    int32_t ownSilver() const override { return 500; }
    void takeSilverUpdate(const net::Packet&) override {}
    void profileChanged(int32_t, int, const QString&) override {}
};

// Every box and list has an accessible name; buttons are named by their text or one.
void ExpectNamedAndFocusable(QWidget& dialog) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Only line edits, combo boxes and buttons are checked; labels and layouts are skipped.
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w);
        if (!control) continue;
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // A button passes with its text alone, but a box or list needs an accessible name.
        EXPECT_TRUE(!w->accessibleName().isEmpty() || (button && !button->text().isEmpty()))
            << w->metaObject()->className();
        // Each such control must take focus, so the dialog can be worked from the keyboard.
        EXPECT_NE(w->focusPolicy(), Qt::NoFocus) << w->metaObject()->className();
    }
}

TEST(AccountDialogs, RechargeBoxesTakeDigitsOnly) {
    QuietSession session;
    RechargeDialog dialog(session);
    dialog.show();
    ExpectNamedAndFocusable(dialog);
    auto boxes = dialog.findChildren<QLineEdit*>();
    // The test relies on there being exactly two boxes and types into the first.
    ASSERT_EQ(boxes.size(), 2);
    // Letters, the dash and the space are refused: "2026a12-0 0" keeps only its digits, 2026, 12,
    // 0 and 0, giving "20261200".
    QTest::keyClicks(boxes[0], QStringLiteral("2026a12-0 0"));
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("20261200"));
}

TEST(AccountDialogs, PasswordBoxesFollowTheCheckBox) {
    QuietSession session;
    PersonalInfoDialog dialog(session, QStringLiteral("lanzuan"), 5, 1, QStringLiteral("Faces"));
    dialog.show();
    ExpectNamedAndFocusable(dialog);
    auto* check = dialog.findChild<QCheckBox*>();
    ASSERT_TRUE(check);
    auto boxes = dialog.findChildren<QLineEdit*>();
    // Every box stays disabled until the check box is ticked.
    for (QLineEdit* box : boxes) EXPECT_FALSE(box->isEnabled());
    // Space on the check box toggles it, so it is reachable and usable without a mouse.
    QTest::keyClick(check, Qt::Key_Space);  // by keyboard
    for (QLineEdit* box : boxes) EXPECT_TRUE(box->isEnabled());
    // The dialog was given 5 and 1; its indices come back one lower, 4 and 0.
    EXPECT_EQ(dialog.portraitIndex(), 4);
    EXPECT_EQ(dialog.genderIndex(), 0);
}

TEST(AccountDialogs, TransferModeEnablesItsBoxesAndAsksForSilver) {
    QuietSession session;
    PointsExchangeDialog dialog(session);
    dialog.show();
    ExpectNamedAndFocusable(dialog);
    // Construction alone sends one request.
    EXPECT_EQ(session.sends, 1);  // the points of the current game
    auto radios = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    QLineEdit* amount = nullptr;
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (box->accessibleName() == QStringLiteral("划帐银子数")) amount = box;
    ASSERT_TRUE(amount);
    EXPECT_FALSE(amount->isEnabled());
    // Choosing the second mode enables the amount box and sends a second request.
    radios[1]->click();
    EXPECT_TRUE(amount->isEnabled());
    EXPECT_EQ(session.sends, 2);  // the own silver
    // "1x5" loses the letter and becomes "15".
    QTest::keyClicks(amount, QStringLiteral("1x5"));
    EXPECT_EQ(amount->text(), QStringLiteral("15"));
}

}  // namespace
}  // namespace hall::account

/*
 * Tests the notice dialog and the logic under it: NoticeCountdown turns seconds into OK-button
 * texts and reports when to confirm, NoticeRules decides whether the link opens and normalises
 * line breaks, NoticeDialog wires these to buttons, Escape, a timer and a replaceable link opener,
 * and NoticeIconPixmap draws the icon kinds. Link openers and responders are swapped for
 * recorders, so the checks can see what would have been opened.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "hall/shell/logic/notice_countdown.h"
#include "hall/shell/logic/notice_rules.h"
#include "hall/shell/ui/notice_dialog.h"
#include "hall/shell/ui/notice_icons.h"

namespace {

// Starting from 3, the text shows the seconds left and the tick that reaches zero returns true
// exactly once; later ticks return false and the text stays plain 确定.
TEST(NoticeCountdown, CountsDownOncePerTickAndFinishesAtZero) {
    NoticeCountdown countdown(3);
    QStringList texts{countdown.okText()};
    QList<bool> finished;
    for (int i = 0; i < 4; ++i) {
        finished << countdown.tick();
        texts << countdown.okText();
    }
    EXPECT_EQ(texts, (QStringList{"确定(3)", "确定(2)", "确定(1)", "确定", "确定"}));
    EXPECT_EQ(finished, (QList<bool>{false, false, true, false}));
}

// kNone, zero and negative seconds all mean no countdown: not running, plain text, and tick never
// reports finishing.
TEST(NoticeCountdown, NoCountdownForTheMarkerOrNonPositiveSeconds) {
    for (int seconds : {NoticeCountdown::kNone, 0, -1}) {
        NoticeCountdown countdown(seconds);
        EXPECT_FALSE(countdown.running());
        EXPECT_EQ(countdown.okText(), QStringLiteral("确定"));
        EXPECT_FALSE(countdown.tick());
    }
}

// The link opens only after OK, and not for an empty link or the uppercase word NULL even with
// spaces around it; lowercase null counts as a real link.
TEST(NoticeRules, LinkOpensOnlyOnOkAndNeverForEmptyOrNull) {
    struct Case {
        bool accepted;
        const char* link;
        bool open;
    } cases[] = {
        {true, "http://x/pay", true}, {false, "http://x/pay", false}, {true, "", false},
        {true, "NULL", false},        {true, " NULL ", false},        {true, "null", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldOpenNoticeLink(c.accepted, QString::fromLatin1(c.link)), c.open) << c.link;
    }
    // Both newline-return and return-newline pairs collapse to one newline: the three
    // newline-return pairs after a give three newlines, and the pair before c gives one.
    EXPECT_EQ(NoticeDisplayText(QStringLiteral("a\n\r\n\r\n\r   b\r\nc")),
              QStringLiteral("a\n\n\n   b\nc"));
}

// Only text, link and cancel are set; other fields keep their NoticeOptions defaults.
NoticeOptions Options(const QString& text, const QString& link = {}, bool cancel = false) {
    NoticeOptions options;
    options.text = text;
    options.link = link;
    options.cancel = cancel;
    return options;
}

// Records the links a dialog opens instead of starting a browser.
struct OpenedLinks {
    QStringList links;
    // The opener captures this, so the recorder must outlive the dialog using it; it reports
    // success for every link.
    NoticeDialog::LinkOpener opener() {
        return [this](const QString& link) {
            links << link;
            return true;
        };
    }
};

// OK accepts and Cancel rejects, both hiding the dialog; the recorder sees the link only for an
// accepted real link.
TEST(NoticeDialogTest, ButtonsGiveTheResultAndOnlyOkOpensTheLink) {
    struct Case {
        const char* link;
        bool pressOk;
        int result;
        QStringList opened;
    } cases[] = {
        {"http://centre/pay", true, QDialog::Accepted, {"http://centre/pay"}},
        {"http://centre/pay", false, QDialog::Rejected, {}},
        {"NULL", true, QDialog::Accepted, {}},
        {"", true, QDialog::Accepted, {}},
    };
    for (const Case& c : cases) {
        OpenedLinks opened;
        NoticeDialog dialog(Options(QStringLiteral("余额不足"), QString::fromLatin1(c.link), true));
        dialog.setLinkOpener(opened.opener());
        dialog.open();
        // Buttons are found by object name, so the dialog must keep the names okButton and
        // cancelButton.
        auto* button = dialog.findChild<QPushButton*>(c.pressOk ? "okButton" : "cancelButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(opened.links, c.opened) << c.link;
    }
}

// A normal dialog shows Cancel when asked and is at least 380 wide; compact mode fixes 286 by 120
// without Cancel; with the default icon the icon label is hidden.
TEST(NoticeDialogTest, ShowsTheTextsAndTheChosenLayout) {
    NoticeOptions largeOptions = Options(QStringLiteral("锁定本机后\n\r确定吗？"), QString(), true);
    largeOptions.icon = 2;
    NoticeDialog large(largeOptions);
    // The dialog is shown first because a child of a hidden widget never reports itself visible.
    large.show();
    auto* cancel = large.findChild<QPushButton*>("cancelButton");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(large.okText(), QStringLiteral("确定"));
    EXPECT_EQ(large.findChild<QLabel*>("textLabel")->text(),
              QStringLiteral("锁定本机后\n确定吗？"));
    EXPECT_GE(large.width(), 380);

    NoticeOptions compactOptions = Options(QStringLiteral("请稍候"));
    compactOptions.compact = true;
    compactOptions.icon = 1;
    NoticeDialog compact(compactOptions);
    compact.show();
    EXPECT_EQ(compact.size(), QSize(286, 120));
    EXPECT_FALSE(compact.findChild<QPushButton*>("cancelButton")->isVisible());
    EXPECT_TRUE(compact.findChild<QLabel*>("iconLabel")->isVisible());

    NoticeDialog noIcon(Options(QStringLiteral("x")));
    noIcon.show();
    EXPECT_FALSE(noIcon.findChild<QLabel*>("iconLabel")->isVisible());
}

// advanceCountdown steps by hand instead of waiting on the timer; the third step accepts and opens
// the link once, and a later step neither reopens it nor changes the result.
TEST(NoticeDialogTest, CountdownRewritesOkAndConfirmsAtZero) {
    OpenedLinks opened;
    NoticeOptions options =
        Options(QStringLiteral("即将进入房间"), QStringLiteral("http://centre/room"));
    options.countdownSeconds = 3;
    NoticeDialog dialog(options);
    dialog.setLinkOpener(opened.opener());
    dialog.open();
    EXPECT_EQ(dialog.okText(), QStringLiteral("确定(3)"));
    dialog.advanceCountdown();
    EXPECT_EQ(dialog.okText(), QStringLiteral("确定(2)"));
    dialog.advanceCountdown();
    EXPECT_EQ(dialog.okText(), QStringLiteral("确定(1)"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.advanceCountdown();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.advanceCountdown();  // a late tick changes nothing
    EXPECT_EQ(opened.links, QStringList{"http://centre/room"});
}

// The real timer must finish a one-second countdown within five seconds and emit accepted.
TEST(NoticeDialogTest, TheTimerDrivesTheCountdown) {
    NoticeOptions options = Options(QStringLiteral("x"));
    options.countdownSeconds = 1;
    NoticeDialog dialog(options);
    dialog.setLinkOpener([](const QString&) { return true; });
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.open();
    EXPECT_TRUE(accepted.wait(5000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Escape rejects when there is a Cancel or a close button and does nothing when there is neither;
// closeButton maps directly to Qt::WindowCloseButtonHint.
TEST(NoticeDialogTest, EscapeCancelsOnlyWhereThereIsAWayOut) {
    struct Case {
        bool cancel;
        bool closeButton;
        bool closes;
    } cases[] = {
        {true, true, true}, {false, true, true}, {true, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        NoticeOptions options = Options(QStringLiteral("x"));
        options.cancel = c.cancel;
        options.closeButton = c.closeButton;
        NoticeDialog dialog(options);
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(!dialog.isVisible(), c.closes) << c.cancel << c.closeButton;
        if (c.closes) {
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_EQ(bool(dialog.windowFlags() & Qt::WindowCloseButtonHint), c.closeButton);
    }
}

// Ask passes the options to hooks.responder and returns its answer, yet still opens the link after
// an accepted answer; a real link also turns cancel on, while NULL leaves it off.
TEST(NoticeDialogTest, AskAnswersThroughAResponderAndStillOpensTheLinkOnOk) {
    OpenedLinks opened;
    QList<NoticeOptions> asked;
    NoticeHooks hooks;
    hooks.linkOpener = opened.opener();
    hooks.responder = [&](const NoticeOptions& o) {
        asked << o;
        return o.text == QStringLiteral("b") ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
    EXPECT_EQ(NoticeDialog::Ask(nullptr, Options(QStringLiteral("a"), QStringLiteral("http://l/1")),
                                hooks),
              QDialog::Accepted);
    EXPECT_EQ(NoticeDialog::Ask(
                  nullptr, Options(QStringLiteral("b"), QStringLiteral("http://l/2"), true), hooks),
              QDialog::Rejected);
    EXPECT_EQ(
        NoticeDialog::Ask(nullptr, Options(QStringLiteral("c"), QStringLiteral("NULL")), hooks),
        QDialog::Accepted);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].text, QStringLiteral("b"));
    EXPECT_TRUE(asked[0].cancel);   // a link is offered, so is a way out
    EXPECT_FALSE(asked[2].cancel);  // "NULL" offers no link
    EXPECT_EQ(opened.links, QStringList{"http://l/1"});
}

// Kinds 1 to 4 each give a distinct 48×48 pixmap, transparent at the corner and opaque at (24,
// 30); any other kind gives a null pixmap.
TEST(NoticeIcons, FourDistinctPicturesAndNoneOtherwise) {
    QList<QImage> images;
    for (int kind = 1; kind <= 4; ++kind) {
        const QPixmap pixmap = NoticeIconPixmap(kind, 48);
        ASSERT_FALSE(pixmap.isNull()) << kind;
        EXPECT_EQ(pixmap.size(), QSize(48, 48));
        const QImage image = pixmap.toImage();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);      // corners stay transparent
        EXPECT_GT(qAlpha(image.pixel(24, 30)), 200);  // the middle is drawn
        for (const QImage& other : images) EXPECT_NE(image, other) << kind;
        images << image;
    }
    for (int kind : {0, 5, -1}) EXPECT_TRUE(NoticeIconPixmap(kind, 48).isNull()) << kind;
}

}  // namespace

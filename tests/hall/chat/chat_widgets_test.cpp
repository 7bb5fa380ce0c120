// The chat widgets offscreen: the pane appends, sends on Enter, opens links through the opener
// and keeps its history bounded; the private window renders faces; the dialogs' input rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>

#include "hall/chat/logic/chat_texts.h"
#include "hall/chat/logic/face_codes.h"
#include "hall/chat/logic/room_chat_controller.h"
#include "hall/chat/ui/blessing_dialog.h"
#include "hall/chat/ui/chat_pane.h"
#include "hall/chat/ui/face_picker.h"
#include "hall/chat/ui/loudspeaker_dialog.h"
#include "hall/chat/ui/private_chat_windows.h"
#include "tests/hall/chat/chat_fakes.h"
#include "tests/support/fake_clock.h"

using namespace hall::chat;
using namespace chat_fakes;

namespace {

// The smallest animated-capable picture: a 1 × 1 GIF.
const unsigned char kTinyGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                  0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                  0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

class ChatWidgetsTest : public ::testing::Test {
  protected:
    // An invalid temporary folder stops the test here, before anything writes NoTalk.ini into it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ChatIdentity own{100005, QStringLiteral("自己")};
        chat_ = std::make_unique<RoomChatController>(
            own, context_, link_, pace_, alerts_,
            RoomChatSettings{QStringLiteral("http://web"), dir_.filePath("NoTalk.ini")});
        ChatPaneOptions options;
        options.opener = [this](const QString& url) { opened_ << url; };
        options.information = [this](QWidget*, const QString& text) { boxes_ << text; };
        options.loudspeakerDialog = [](QWidget*, QString& text, ColorRef& colour) {
            text = QStringLiteral("喇叭");
            colour = 0x00FF00;
            return true;
        };
        pane_ = std::make_unique<ChatPane>(*chat_, options);
        pane_->resize(400, 250);
        pane_->show();
    }
    // The pane goes first, while the controller it was built on still exists.
    void TearDown() override { pane_.reset(); }

    // Declaration order matters: the clock comes before the pace that reads it, and all fakes come
    // before the controller that keeps references to them.
    QTemporaryDir dir_;
    // The clock starts well above zero, so that the first send is outside the pace window from the
    // start.
    test_support::FakeClock clock_{1'000'000};
    ChatRateLimit pace_{clock_};
    FakeLink link_;
    FakeContext context_;
    FakeAlerts alerts_;
    QStringList opened_, boxes_;
    std::unique_ptr<RoomChatController> chat_;
    std::unique_ptr<ChatPane> pane_;
};

// Entering a room gives the controller a place. With the link already up, Enter then sends exactly
// two packets, 1501 then 1503, with no kConnect among them, and empties the input.
TEST_F(ChatWidgetsTest, EnterSendsAndTheLineShowsStyled) {
    chat_->roomEntered(RoomPlace{12, 3, 4, 0});
    pane_->input()->setText(QStringLiteral("大家好"));
    QTest::keyClick(pane_->input(), Qt::Key_Return);
    EXPECT_EQ(link_.types(), (std::vector<int32_t>{1501, 1503}));
    EXPECT_TRUE(pane_->input()->text().isEmpty());
    // An offscreen window may never become active, so focus is only required when it is.
    EXPECT_TRUE(pane_->input()->hasFocus() || !pane_->isActiveWindow());

    chat_->showChatLine(QStringLiteral("别人"), QStringLiteral("嗨"), LineKind::kServer, 0);
    const QTextBlock last = pane_->output()->document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("[别人] 通知：嗨"));
    const QTextCharFormat format = last.begin().fragment().charFormat();
    // The server kind's 0x0000FF is a COLORREF, so the widget shows it as rgb(255, 0, 0).
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    // 205 / 20 = 10.25 points.
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 10.25);  // 205 twips

    // The loudspeaker keeps the room chat's pace.
    pane_->loudspeakerButton()->click();
    // The clock has not moved since the Enter send, so the pace refuses the loudspeaker and the
    // refusal goes through the information hook.
    EXPECT_EQ(boxes_, QStringList{texts::kTooFast});
    // Five seconds later the pace allows it: the stubbed dialog's line goes out as type 1517.
    clock_.now += 5'000;
    pane_->loudspeakerButton()->click();
    EXPECT_EQ(link_.types().back(), 1517);
    pane_->contactButton()->click();
    // The contact page is the settings' web base plus the page name.
    EXPECT_EQ(opened_, QStringList{QStringLiteral("http://web/User_suggest.aspx")});
}

TEST_F(ChatWidgetsTest, LinksOpenThroughTheOpener) {
    chat_->showChatLine(QStringLiteral("别人"), QStringLiteral("看 www.example.com/a?b=1 吧"),
                        LineKind::kChat, 0);
    ChatOutput* output = pane_->output();
    const int at = output->document()->toPlainText().indexOf(QStringLiteral("www"));
    ASSERT_GE(at, 0);
    QTextCursor cursor(output->document());
    // Three characters into "www", well inside the link, so the click hits it.
    cursor.setPosition(at + 3);
    const QPoint point = output->cursorRect(cursor).center();
    QTest::mouseClick(output->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(opened_, QStringList{QStringLiteral("http://www.example.com/a?b=1")});
}

TEST_F(ChatWidgetsTest, HistoryKeepsTheLastLines) {
    // 150 more notices than the history keeps, so the first 150 must have been dropped.
    const int lines = kChatHistoryLines + 150;
    for (int i = 0; i < lines; ++i) chat_->showNotice(QStringLiteral("第%1行").arg(i));
    QTextDocument* doc = pane_->output()->document();
    // Each notice is one block, so the block count equals the limit exactly.
    EXPECT_EQ(doc->blockCount(), kChatHistoryLines);
    EXPECT_EQ(doc->firstBlock().text(), QStringLiteral("第150行"));
    EXPECT_EQ(doc->lastBlock().text(), QStringLiteral("第%1行").arg(lines - 1));
    // A system line keeps the notice colour.
    EXPECT_EQ(doc->lastBlock().begin().fragment().charFormat().foreground().color(),
              QColor(192, 0, 0));
}

// Two face pictures are written as a5.gif and b7.gif. Opening the same partner twice must reuse
// one window. In a line, "\=a05" becomes a picture, while the b-tier face shows the too-low text
// for level 0.
TEST_F(ChatWidgetsTest, PrivateWindowRendersFacesByTier) {
    const QString faces = dir_.filePath("Faces/");
    ASSERT_TRUE(QDir().mkpath(faces));
    for (const char* name : {"a5.gif", "b7.gif"}) {
        QFile f(faces + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(kTinyGif), sizeof kTinyGif);
    }
    PrivateChatWindowList windows(*chat_, faces, [](const QString&) {});
    chat_->setPrivateWindows(&windows);
    chat_->openPrivateChat(QStringLiteral("朋友"));
    chat_->openPrivateChat(QStringLiteral("朋友"));
    // The second open for the same partner found the existing window.
    ASSERT_EQ(windows.openCount(), 1);
    PrivateChatWindow* window = windows.window(QStringLiteral("朋友"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("和 [朋友] 聊天"));

    window->controller().showChatLine(QStringLiteral("朋友"), QStringLiteral("\\=a05\\=b07"),
                                      LineKind::kWhisper, 0);
    const QString text = window->output()->document()->toPlainText();
    EXPECT_TRUE(text.contains(QChar::ObjectReplacementCharacter));  // a5 as a picture
    EXPECT_TRUE(text.contains(kFaceTierTooLowText));                // b7 above level 0

    // The picker inserts the code of the chosen face into the input.
    window->facePicker()->showPage(1);
    // Page 1 is the b tier: button 7 inserts "\=b07", the number padded to two digits.
    window->facePicker()->faceButton(1, 7)->click();
    EXPECT_EQ(window->input()->toPlainText(), QStringLiteral("\\=b07"));

    // The input holds 200 characters at most.
    window->input()->setPlainText(QString(250, u'x'));
    // 250 characters are cut to the first 200.
    EXPECT_EQ(window->input()->toPlainText().size(), 200);

    window->close();
    QApplication::processEvents();
    // Closing leaves the window awaiting deferred deletion. processEvents does not run deferred
    // deletes, so they are sent explicitly before the count is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.openCount(), 0);
    // The window list is local to this test, while the controller lives until TearDown, so it is
    // detached before the list goes away.
    chat_->setPrivateWindows(nullptr);
}

// The dialog refuses an empty send and stays unaccepted (result 0). It shows 0 characters left at
// 200 and cuts 205 characters to 200. Its default colour is white, and it accepts once text is
// present.
TEST(BroadcastDialogs, LoudspeakerTextLimitAndEmptyRefusal) {
    LoudspeakerDialog dialog(QStringLiteral("http://web/game_dj_laba.aspx"), {});
    QStringList refusals;
    dialog.setMessageSink([&](const QString& t) { refusals << t; });
    dialog.sendButton()->click();
    EXPECT_EQ(refusals, QStringList{texts::kLoudspeakerEmpty});
    EXPECT_EQ(dialog.result(), 0);

    dialog.textArea()->setPlainText(QString(200, u'y'));
    EXPECT_EQ(dialog.remainingLabel()->text(), QStringLiteral("0"));
    dialog.textArea()->setPlainText(QString(205, u'y'));
    EXPECT_EQ(dialog.text().size(), 200);
    EXPECT_EQ(dialog.colour(), 0xFFFFFFu);
    dialog.sendButton()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// The dialog refuses in order: no receiver, then no blessing. Choosing numbers disables the name
// boxes. The number box rejects letters by emptying itself and keeps six digits at most.
TEST(BroadcastDialogs, BlessingReceiversAndChoice) {
    const QList<BlessingGroupNode> tree{
        {QStringLiteral("生日"), {{3, QStringLiteral("3-生日快乐")}}}};
    BlessingDialog dialog(tree);
    QStringList refusals;
    dialog.setMessageSink([&](const QString& t) { refusals << t; });
    dialog.sendButton()->click();
    EXPECT_EQ(refusals.value(0), texts::kNoReceiver);

    dialog.byNumberButton()->click();
    EXPECT_FALSE(dialog.nameBox(0)->isEnabled());
    QTest::keyClicks(dialog.numberBox(1), QStringLiteral("12a"));
    EXPECT_TRUE(dialog.numberBox(1)->text().isEmpty());  // a letter empties the box
    QTest::keyClicks(dialog.numberBox(1), QStringLiteral("1000078"));
    EXPECT_EQ(dialog.numberBox(1)->text(), QStringLiteral("100007"));  // six digits at most

    dialog.sendButton()->click();
    EXPECT_EQ(refusals.value(1), texts::kNoBlessing);
    // A group row is not a blessing, so this send is the third refusal.
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0));  // a group: no choice
    dialog.sendButton()->click();
    EXPECT_EQ(refusals.size(), 3);
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0)->child(0));
    dialog.sendButton()->click();
    // Only the second number box is filled, and that passes the receiver rule.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));  // only the second receiver is enough
    // The choice carries the receiver kind, an empty first receiver, the second number and the
    // chosen blessing's id 3.
    const BlessingChoice choice = dialog.choice();
    EXPECT_EQ(choice.kind, net::chat::ReceiverKind::kByNumber);
    EXPECT_TRUE(choice.receiver.isEmpty());
    EXPECT_EQ(choice.secondReceiver, QStringLiteral("100007"));
    EXPECT_EQ(choice.blessing, 3);
}

}  // namespace

int main(int argc, char** argv) {
    // Widgets need a platform; offscreen is used unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before any test creates a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

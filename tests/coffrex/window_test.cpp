// The real window against a scripted service server: a deposit through the bank page's
// controls, the header showing the server's figures, and the end of the program when the
// connection is lost or the login refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_link.h"
#include "coffrex/app/ui/coffrex_runner.h"
#include "coffrex/app/ui/main_dialog.h"
#include "coffrex/bank/ui/bank_page.h"
#include "net/service/service_messages.h"
#include "tests/coffrex/fake_service_server.h"
#include "tests/support/spin.h"

using namespace coffrex;
using coffrex_test::FakeServiceServer;
namespace svc = net::service;

namespace {

// Answers every message box as a user would (yes, then OK) and keeps its text.
class BoxAnswerer {
  public:
    // Polls every 20 ms from construction, so it answers only while an event loop runs (SpinUntil
    // or the program's own loop). It must therefore exist before the action that opens a box.
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts << box->text();
            // Yes is tried before Ok, so a confirmation is accepted rather than dismissed.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (!button) button = box->button(QMessageBox::Ok);
            if (button) button->click();
        });
        timer_.start(20);
    }
    // Texts in the order their boxes appeared, across every run this answerer lived through.
    QStringList texts;

  private:
    QTimer timer_;
};

// Wraps a message as a packet pointer for the server's reply list; Msg must derive from
// net::Packet for the conversion to compile.
template <class Msg>
std::unique_ptr<net::Packet> Reply(Msg message) {
    return std::make_unique<Msg>(std::move(message));
}

// The server's books for one user: wallet 5000, safe box 1000.
std::vector<std::unique_ptr<net::Packet>> Bank(const net::Packet& request, int* wallet, int* box) {
    // Request types not listed below get no reply at all.
    std::vector<std::unique_ptr<net::Packet>> out;
    switch (request.type) {
        case svc::msg::kSafeBoxQuery:
            out.push_back(Reply(svc::ToLayout(svc::SafeBoxBalance{*box})));
            break;
        case svc::msg::kTransferSetupRequest:
            out.push_back(Reply(svc::ToTransferSetupReply({svc::kSetupStatus, 1})));
            break;
        case svc::msg::kSafeBoxSetupRequest:
            out.push_back(Reply(svc::ToSafeBoxSetupReply({svc::kSetupStatus, 1})));
            break;
        // The wallet loses and the box gains amount × direction; the deposit test expects 300 to
        // turn 5000/1000 into 4700/1300.
        case svc::msg::kSafeBoxMoveRequest: {
            const auto move = net::UnpackAs<svc::SafeBoxMoveRequestMsg>(request);
            const svc::SafeBoxMove m = svc::FromLayout(*move);
            *wallet -= m.amount * m.direction;
            *box += m.amount * m.direction;
            out.push_back(Reply(svc::ToLayout(svc::SafeBoxMoveReply{svc::kMoveDone})));
            // The silver update follows the move reply and carries the new wallet figure for the
            // requesting user.
            out.push_back(Reply(svc::ToLayout(svc::SilverUpdate{request.userNumber, *wallet})));
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace

TEST(Window, DepositShowsTheServersFigures) {
    int wallet = 5000, box = 1000;
    FakeServiceServer server([&](const net::Packet& r) { return Bank(r, &wallet, &box); });
    const StartFields fields = ParseStartFields(
        QStringLiteral("127.0.0.1,%1,100234,ann,loginpw,5000,0,,1,1,1").arg(server.port()));
    Account account(fields);
    QObject owner;
    ServiceLink link(&owner, [] {});
    // The link is opened before the dialog starts, so the dialog's first queries reach the server.
    ASSERT_EQ(link.Open("127.0.0.1", server.port(), 100234, "ann", "loginpw").link,
              net::LinkResult::kOk);
    MainDialog dialog(PageContext{account, link, QStringLiteral("http://127.0.0.1:1")}, 1);
    dialog.show();
    dialog.Start();
    EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
    // Waits for the answer to the safe box query before touching the page.
    ASSERT_TRUE(test_support::SpinUntil([&] { return dialog.shownHeader().safeBox == u"1000"; }));
    bank::BankPage* bank = dialog.bankPage();
    // The action button is used only once it has become enabled.
    ASSERT_TRUE(test_support::SpinUntil([&] { return bank->safeBoxActionButton()->isEnabled(); }));

    // Digits only: letters never reach the box.
    bank->safeBoxAmountBox()->setFocus();
    // A mixed insert is refused whole rather than filtered, so the box stays empty.
    bank->safeBoxAmountBox()->insert(QStringLiteral("3a0-0"));
    EXPECT_EQ(bank->safeBoxAmountBox()->text(), u"");
    bank->safeBoxAmountBox()->setText(QStringLiteral("300"));
    bank->safeBoxPasswordBox()->setText(QStringLiteral("boxpass"));

    // Created just before the click, so its timer is already running when the confirmation opens.
    BoxAnswerer answerer;
    bank->safeBoxActionButton()->click();
    ASSERT_TRUE(test_support::SpinUntil([&] { return dialog.shownHeader().safeBox == u"1300"; }));
    EXPECT_EQ(dialog.shownHeader().silver, u"4700");
    // Two boxes: the confirmation, answered Yes, then the success notice.
    EXPECT_EQ(answerer.texts,
              (QStringList{"您所填的信息都正确吗？", "存取银子成功，祝您玩得愉快！"}));
    // After success the password box is cleared but the amount is kept.
    EXPECT_TRUE(bank->safeBoxPasswordBox()->text().isEmpty());
    EXPECT_EQ(bank->safeBoxAmountBox()->text(), u"300");

    // Looking at the pages by eye: COFFREX_SHOT_DIR=<folder> keeps a picture of each.
    if (const QString dir = qEnvironmentVariable("COFFREX_SHOT_DIR"); !dir.isEmpty()) {
        for (int page = 0; page < dialog.tabs()->count(); ++page) {
            dialog.tabs()->setCurrentIndex(page);
            // A predicate that never holds simply runs events for 1.5 s, so the page is drawn
            // before the grab.
            test_support::SpinUntil([] { return false; }, 1500);
            dialog.grab().save(QStringLiteral("%1/page%2.png").arg(dir).arg(page));
        }
    }
    link.Close();
}

TEST(Window, EveryControlHasANameAndTakesTheKeyboard) {
    Account account(ParseStartFields(QStringLiteral("127.0.0.1,1,100234,ann,pw,0,0,,1,1,0")));
    QObject owner;
    ServiceLink link(&owner, [] {});  // never opened: requests are dropped
    MainDialog dialog(PageContext{account, link, QStringLiteral("http://127.0.0.1:1")}, 0);
    QStringList unnamed;
    int focusable = 0;
    // Counts buttons, line edits, combo boxes and tree widgets, skipping widgets that live inside
    // a combo box. Requiring more than 40 guards against a search that finds nothing.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             w->inherits("QComboBox") || w->inherits("QTreeWidget");
        if (!control || w->parent()->inherits("QComboBox")) continue;
        ++focusable;
        if (w->accessibleName().isEmpty()) unnamed << w->metaObject()->className();
        // A control without Tab in its focus policy is listed by its accessible name.
        if (!(w->focusPolicy() & Qt::TabFocus))
            unnamed << QStringLiteral("no tab: ") + w->accessibleName();
    }
    EXPECT_GT(focusable, 40);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
}

// The drop is scheduled before RunServiceCentre enters its own loop and fires 1.5 s into it. The
// answerer closes the lost-connection box, and the run is expected to return 0.
TEST(Window, LostConnectionEndsTheProgram) {
    int wallet = 5000, box = 0;
    FakeServiceServer server([&](const net::Packet& r) { return Bank(r, &wallet, &box); });
    BoxAnswerer answerer;
    QTimer::singleShot(1500, [&] { server.dropConnection(); });
    const int code = RunServiceCentre(
        QStringLiteral("127.0.0.1,%1,100991,ann,loginpw,5000,0,,1,1,3").arg(server.port()),
        QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(answerer.texts.contains(QStringLiteral("失去与服务器连接，请重新连接！")))
        << answerer.texts.join(u'|').toStdString();
}

TEST(Window, RefusedOrUnreachableServerEndsTheStart) {
    // Constructed with false; the test expects a start against it to return 1 and show a box
    // reading refused.
    FakeServiceServer refusing(
        [](const net::Packet&) { return std::vector<std::unique_ptr<net::Packet>>{}; }, false);
    BoxAnswerer answerer;
    EXPECT_EQ(RunServiceCentre(
                  QStringLiteral("127.0.0.1,%1,100992,ann,bad,0,0,,1,1,0").arg(refusing.port()),
                  QStringLiteral("http://127.0.0.1:1")),
              1);
    // Fewer than ten commas: no host, no connection.
    EXPECT_EQ(RunServiceCentre(QStringLiteral("ann,bad,0,0,,1,1,0"),
                               QStringLiteral("http://127.0.0.1:1")),
              1);
    // Texts from both runs, in order: the refusal from the first, then the connection failure from
    // the second.
    EXPECT_EQ(answerer.texts, (QStringList{"refused", "连接服务器失败，请稍候再试!"}));
}

int main(int argc, char** argv) {
    // Set before QApplication and any web view exist, since the environment is read when they
    // start.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Test discovery runs us without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt requires this attribute to be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The one QApplication outlives every test, since the tests build widgets and spin its loop.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("coffrex"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

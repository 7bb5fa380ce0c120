// The service centre's window against the centre's own service server: a deposit into the
// safe box moves silver in the centre's books and the header shows the centre's figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_link.h"
#include "coffrex/app/ui/main_dialog.h"
#include "coffrex/bank/ui/bank_page.h"
#include "tests/centre/service_test_support.h"
#include "tests/support/spin.h"

using namespace coffrex;

TEST(CentreEndToEnd, DepositMovesSilverIntoTheSafeBox) {
    // The inner block ends the setup client before the window opens its own link; the second
    // password given to PrepareBank is the one typed into the safe box form below.
    centre_test::RunningCentre centre;
    {
        // The user has opened the transfer function and activated the safe box before.
        centre_test::ServiceClient setup(centre.servicePort());
        ASSERT_TRUE(centre_test::PrepareBank(setup, centre_test::kPlayer0, "Tpass123", "Bpass123"));
    }
    // Money is read straight from the centre's data directory for user number 100000; the wallet
    // of 5000 is what the later 3800 is measured from (5000 - 1200).
    const centre_test::Money before = centre_test::ReadMoney(centre.dataDir(), 100000);
    ASSERT_EQ(before.wallet, 5000);

    Account account(
        ParseStartFields(QStringLiteral("127.0.0.1,%1,100000,player0,Play2026ok,5000,0,,1,1,1")
                             .arg(centre.servicePort())));
    QObject owner;
    ServiceLink link(&owner, [] {});
    ASSERT_EQ(link.Open("127.0.0.1", centre.servicePort(), 100000, "player0", "Play2026ok").link,
              net::LinkResult::kOk);
    MainDialog dialog(
        PageContext{account, link, QStringLiteral("http://127.0.0.1:%1").arg(centre.webPort())}, 1);
    dialog.show();
    dialog.Start();
    // The header shows "0" only once the centre's safe box balance has arrived, so this wait also
    // proves the query went over the link; the button wait after it keeps the click below off a
    // disabled button.
    ASSERT_TRUE(test_support::SpinUntil([&] { return dialog.shownHeader().safeBox == u"0"; }));
    bank::BankPage* bank = dialog.bankPage();
    ASSERT_TRUE(test_support::SpinUntil([&] { return bank->safeBoxActionButton()->isEnabled(); }));

    QStringList boxes;
    // A modal message box runs its own event loop and would hold click() until answered; this
    // timer fires inside that loop every 20 ms, records the box's text and presses Yes when there
    // is one, otherwise Ok.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxes << box->text();
        QAbstractButton* button = box->button(QMessageBox::Yes);
        (button ? button : box->button(QMessageBox::Ok))->click();
    });
    answerer.start(20);

    bank->safeBoxAmountBox()->setText(QStringLiteral("1200"));
    bank->safeBoxPasswordBox()->setText(QStringLiteral("Bpass123"));
    bank->safeBoxActionButton()->click();
    // Both figures must move together: 0 + 1200 in the safe box and 5000 - 1200 = 3800 in hand. On
    // timeout the texts of the boxes seen are printed.
    ASSERT_TRUE(test_support::SpinUntil([&] {
        return dialog.shownHeader().safeBox == u"1200" && dialog.shownHeader().silver == u"3800";
    })) << boxes.join(u'|').toStdString();
    EXPECT_EQ(boxes, (QStringList{"您所填的信息都正确吗？", "存取银子成功，祝您玩得愉快！"}));

    const centre_test::Money after = centre_test::ReadMoney(centre.dataDir(), 100000);
    EXPECT_EQ(after.wallet, 3800);
    EXPECT_EQ(after.safeBox, 1200);
    // The centre's total is unchanged, so silver moved between wallet and safe box rather than
    // being created or lost.
    EXPECT_EQ(after.total, before.total);
    link.Close();
}

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Test discovery runs us without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

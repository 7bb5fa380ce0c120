// The bank page's controller against a recording hub and a scripted view.
#include "coffrex/bank/logic/bank_controller.h"

#include <gtest/gtest.h>

#include "net/service/service_messages.h"
#include "platform/gbk_text.h"
#include "tests/coffrex/coffrex_fakes.h"

using namespace coffrex;
using namespace coffrex::bank;
using namespace coffrex_test;
namespace svc = net::service;

namespace {

// Records every view call in public fields for the tests to inspect. The Run* dialogs return
// preset optionals, where an empty value stands for a cancelled dialog. ShowMessage and Ask go
// through ScriptedMessages.
struct FakeBankView : BankView {
    ScriptedMessages messages;
    std::optional<bool> transferOpen, safeBoxActive;
    ReceiverKind kind = ReceiverKind::kUserName;
    // Each clear request is appended, so the tests can check which inputs were cleared and in what
    // order.
    std::vector<ClearInputs> transferClears, safeBoxClears;
    // Starts at kWithdraw so the Start test can see the controller switch it to kDeposit.
    SafeBoxDirection direction = SafeBoxDirection::kWithdraw;
    bool locked = false;
    QString lockedNumber;
    int cardClears = 0;
    std::optional<QString> setPassword, enterPassword;
    std::optional<std::pair<QString, QString>> changePassword;

    void ShowMessage(const QString& text) override { messages.show(text); }
    bool Ask(const QString& q) override { return messages.ask(q); }
    void SetTransferOpen(bool open, ReceiverKind k) override {
        transferOpen = open;
        kind = k;
    }
    void SetReceiverKind(ReceiverKind k) override { kind = k; }
    void ClearTransferInputs(ClearInputs which) override { transferClears.push_back(which); }
    void SetSafeBoxActive(bool active) override { safeBoxActive = active; }
    void SetSafeBoxDirection(SafeBoxDirection d) override { direction = d; }
    void ClearSafeBoxInputs(ClearInputs which) override { safeBoxClears.push_back(which); }
    void SetCreditedUserLocked(bool l, const QString& own) override {
        locked = l;
        lockedNumber = own;
    }
    void ClearRechargeCard() override { ++cardClears; }
    std::optional<QString> RunSetPassword() override { return setPassword; }
    std::optional<QString> RunEnterPassword() override { return enterPassword; }
    std::optional<std::pair<QString, QString>> RunChangePassword() override {
        return changePassword;
    }
};

class BankTest : public ::testing::Test {
  protected:
    // The account is parsed from a start line; the tests rely on it giving user number 100234 and
    // the name 张三. The controller is declared and built last, after the three objects it is given.
    BankTest()
        : account(ParseStartFields(QStringLiteral("h,1,100234,张三,login,5000,0,,1,1,1"))),
          controller(account, sink, view) {}

    // Feeds a reply through HandlePacket, the same entry point the server's traffic uses.
    void deliver(net::Packet&& reply) { controller.HandlePacket(Received(reply)); }

    Account account;
    RecordingSink sink;
    FakeBankView view;
    BankController controller;
};

}  // namespace

// Start sets the view's defaults, locks the credited user to the account's own number, and sends
// the transfer status query before the safe-box one.
TEST_F(BankTest, StartAsksBothStatusesAndFollowsTheReplies) {
    controller.Start();
    EXPECT_EQ(view.kind, ReceiverKind::kUserName);
    EXPECT_EQ(view.direction, SafeBoxDirection::kDeposit);
    EXPECT_TRUE(view.locked);
    EXPECT_EQ(view.lockedNumber, u"100234");
    ASSERT_EQ(sink.sent.size(), 2u);
    const auto transfer = net::UnpackAs<svc::TransferSetupRequestMsg>(sink.sent[0]);
    const auto safeBox = net::UnpackAs<svc::SafeBoxSetupRequestMsg>(sink.sent[1]);
    ASSERT_TRUE(transfer && safeBox);
    EXPECT_EQ(svc::FromLayout(*transfer).operation, svc::kSetupStatus);
    EXPECT_EQ(svc::FromLayout(*safeBox).operation, svc::kSetupStatus);
    EXPECT_EQ(sink.sent[0].userNumber, 100234);

    // A status result of 0 marks the feature closed or inactive, and 1 marks it open. Status
    // replies show no message.
    deliver(svc::ToTransferSetupReply({svc::kSetupStatus, 0}));
    deliver(svc::ToSafeBoxSetupReply({svc::kSetupStatus, 0}));
    EXPECT_EQ(view.transferOpen, false);
    EXPECT_EQ(view.safeBoxActive, false);
    deliver(svc::ToTransferSetupReply({svc::kSetupStatus, 1}));
    EXPECT_EQ(view.transferOpen, true);
    EXPECT_TRUE(view.messages.shown.isEmpty());
}

TEST_F(BankTest, TransferSendsOnlyAfterChecksAndYes) {
    // The kind set on the controller decides which receiver field is used, not the kind inside
    // each Transfer call: here the number is sent although the call says kUserName.
    controller.SetReceiverKind(ReceiverKind::kUserNumber);
    // An amount of 0 is rejected with the empty-amount message before any question is asked.
    controller.Transfer({"0", ReceiverKind::kUserName, "654321", "", "tpw123"});
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(view.messages.shown.back(), u"对不起，转出的银子数不能为空，请重新输入!");
    EXPECT_TRUE(view.messages.asked.isEmpty());

    // A "no" to the confirmation question sends nothing.
    view.messages.answers = {false};
    controller.Transfer({"300", ReceiverKind::kUserName, "654321", "", "tpw123"});
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(view.messages.asked.back(), u"您所填的信息都正确吗？");

    // Amount, receiver and password are trimmed. The name field is ignored because the receiver is
    // picked by number.
    controller.Transfer({" 300 ", ReceiverKind::kUserName, " 654321 ", "ignored", " tpw123 "});
    const auto sent = sink.last<svc::TransferRequestMsg>();
    ASSERT_TRUE(sent);
    const svc::Transfer t = svc::FromLayout(*sent);
    EXPECT_EQ(t.receiver, "654321");
    EXPECT_EQ(t.receiverKind, svc::kByNumber);
    EXPECT_EQ(t.userName, ToGbk(QStringLiteral("张三")));
    EXPECT_EQ(t.transferPassword, "tpw123");
    EXPECT_EQ(t.amount, 300);
    // The sender's GeneralBody travels with i13 = 0.
    EXPECT_EQ(sent->ints[12], 0);
}

TEST_F(BankTest, TransferByNameAndReplies) {
    // With the controller's default kind, the name is sent as the receiver in GBK and the number
    // field is ignored.
    controller.Transfer({"50", ReceiverKind::kUserNumber, "", "李四", "tpw123"});
    const auto sent = sink.last<svc::TransferRequestMsg>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(svc::FromLayout(*sent).receiver, ToGbk(QStringLiteral("李四")));
    EXPECT_EQ(svc::FromLayout(*sent).receiverKind, svc::kByName);

    // Reply texts are shown as the server sent them. A success clears only the password; a failure
    // clears every input.
    deliver(svc::ToTransferReply({1, ToGbk(QStringLiteral("转帐成功"))}));
    deliver(svc::ToTransferReply({0, ToGbk(QStringLiteral("余额不足"))}));
    EXPECT_EQ(view.messages.shown, (QStringList{"转帐成功", "余额不足"}));
    EXPECT_EQ(view.transferClears, (std::vector{ClearInputs::kPassword, ClearInputs::kAll}));

    // A transfer limit reply is shown as the largest amount allowed.
    deliver(svc::ToLayout(svc::TransferLimit{12345}));
    EXPECT_EQ(view.messages.shown.back(), u"您可以转的最大银子数为：12345");
}

TEST_F(BankTest, SilverShownIsTheServers) {
    // A successful transfer does not change the silver; only a SilverUpdate for this user number
    // sets it.
    const qint64 before = account.silver();
    controller.Transfer({"300", ReceiverKind::kUserName, "", "李四", "tpw123"});
    deliver(svc::ToTransferReply({1, "ok"}));
    EXPECT_EQ(account.silver(), before) << "no arithmetic of our own";
    deliver(svc::ToLayout(svc::SilverUpdate{100234, 4670}));
    EXPECT_EQ(account.silver(), 4670);
}

TEST_F(BankTest, TransferFunctionSwitches) {
    // Open: question, set-password dialog, request with both passwords.
    view.setPassword = QStringLiteral("newpass1");
    controller.OpenTransfer();
    // When opening, both password fields carry the newly set password.
    auto sent = sink.last<svc::TransferSetupRequestMsg>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(svc::FromLayout(*sent).operation, svc::kSetupOpen);
    EXPECT_EQ(svc::FromLayout(*sent).passwordA, "newpass1");
    EXPECT_EQ(svc::FromLayout(*sent).passwordB, "newpass1");

    // A cancelled dialog or a "no" sends nothing.
    view.setPassword.reset();
    controller.OpenTransfer();
    view.messages.answers = {false};
    controller.CloseTransfer();
    // The cancelled dialog and the refused close each sent nothing, so only the first request
    // exists.
    EXPECT_EQ(sink.sent.size(), 1u);

    view.enterPassword = QStringLiteral("newpass1");
    controller.CloseTransfer();
    EXPECT_EQ(svc::FromLayout(*sink.last<svc::TransferSetupRequestMsg>()).operation,
              svc::kSetupClose);
    view.changePassword = std::pair{QStringLiteral("old111"), QStringLiteral("new222")};
    controller.ChangeTransferPassword();
    // Changing the password sends the old one in passwordA and the new one in passwordB.
    const svc::SetupRequest change = svc::FromLayout(*sink.last<svc::TransferSetupRequestMsg>());
    EXPECT_EQ(change.operation, svc::kSetupChangePassword);
    EXPECT_EQ(change.passwordA, "old111");
    EXPECT_EQ(change.passwordB, "new222");

    struct Case {
        int operation, result;
        const char16_t* text;
        std::optional<bool> open;
    };
    // Every setup reply shows a message. Only a successful open or close changes the view's
    // transfer state; failures and password changes leave it untouched.
    const Case cases[] = {
        {svc::kSetupOpen, 1, u"转帐功能已开通，您现在可以进行转帐操作了！", true},
        {svc::kSetupOpen, 0, u"开通转帐功能失败，请重试！", std::nullopt},
        {svc::kSetupClose, 1, u"转帐功能已成功关闭，您将不能进行转帐操作！", false},
        {svc::kSetupClose, 0, u"关闭转帐功能失败，请重试！", std::nullopt},
        {svc::kSetupChangePassword, 1, u"转帐密码修改成功，请牢记您的新密码！", std::nullopt},
        {svc::kSetupChangePassword, 0, u"转帐密码修改失败！", std::nullopt},
    };
    for (const Case& c : cases) {
        // Reset before each case, so a value left from an earlier case cannot make it pass.
        view.transferOpen.reset();
        deliver(svc::ToTransferSetupReply({c.operation, c.result}));
        EXPECT_EQ(view.messages.shown.back(), QString::fromUtf16(c.text));
        EXPECT_EQ(view.transferOpen, c.open) << c.operation << "/" << c.result;
    }
}

TEST_F(BankTest, SafeBox) {
    view.setPassword = QStringLiteral("boxpass");
    controller.ActivateSafeBox();
    EXPECT_EQ(svc::FromLayout(*sink.last<svc::SafeBoxSetupRequestMsg>()).operation,
              svc::kSetupOpen);
    // A successful activation marks the box active without a message; a failure shows one.
    deliver(svc::ToSafeBoxSetupReply({svc::kSetupOpen, 1}));
    EXPECT_EQ(view.safeBoxActive, true);
    EXPECT_TRUE(view.messages.shown.isEmpty());
    deliver(svc::ToSafeBoxSetupReply({svc::kSetupOpen, 0}));
    EXPECT_EQ(view.messages.shown.back(), u"激活保险箱失败，请重试！");

    controller.SetSafeBoxDirection(SafeBoxDirection::kWithdraw);
    // Amount and password are trimmed, and the direction comes from the controller's setting.
    controller.MoveSafeBoxSilver(" 200 ", " boxpass ");
    const svc::SafeBoxMove move = svc::FromLayout(*sink.last<svc::SafeBoxMoveRequestMsg>());
    EXPECT_EQ(move.amount, 200);
    EXPECT_EQ(move.direction, svc::kWithdraw);
    EXPECT_EQ(move.safeBoxPassword, "boxpass");

    // Success: the box's balance is asked again, so the header shows the server's figure.
    sink.sent.clear();
    deliver(svc::ToLayout(svc::SafeBoxMoveReply{svc::kMoveDone}));
    EXPECT_EQ(view.messages.shown.back(), u"存取银子成功，祝您玩得愉快！");
    EXPECT_EQ(sink.types(), std::vector<int32_t>{svc::msg::kSafeBoxQuery});
    // The balance reply stores the figure in the account and marks it known.
    deliver(svc::ToLayout(svc::SafeBoxBalance{800}));
    EXPECT_TRUE(account.safeBoxKnown());
    EXPECT_EQ(account.safeBoxSilver(), 800);

    // Together with the success above, this shows success clearing the password and failure
    // clearing every input.
    deliver(svc::ToLayout(svc::SafeBoxMoveReply{svc::kMoveFailed}));
    EXPECT_EQ(view.messages.shown.back(), u"存取银子未成功，请重试！");
    EXPECT_EQ(view.safeBoxClears, (std::vector{ClearInputs::kPassword, ClearInputs::kAll}));
}

TEST_F(BankTest, RechargeCard) {
    // Start comes first so the credited user is locked to the account's own number.
    controller.Start();
    sink.sent.clear();
    // An 11-digit card number is refused before any question; the 12-digit number below passes.
    controller.Recharge("100234", "12345678901", "123456");
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(view.messages.shown.back(), u"充值卡卡号的位数不对，请检查卡号！");

    // Unlock, credit another user; locking again restores the own number.
    controller.ToggleCreditedUserLock();
    EXPECT_FALSE(view.locked);
    // With the lock off, the typed user number 654321 is credited rather than the account's own.
    controller.Recharge("654321", "123456789012", "654321");
    EXPECT_EQ(view.messages.asked.back(), u"您所填的卡号和密码都正确吗？");
    const svc::Recharge r = svc::FromLayout(*sink.last<svc::RechargeRequestMsg>());
    EXPECT_EQ(r.creditedUser, 654321);
    EXPECT_EQ(r.cardNumber, "123456789012");
    EXPECT_EQ(r.cardPassword, "654321");
    controller.ToggleCreditedUserLock();
    EXPECT_TRUE(view.locked);
    EXPECT_EQ(view.lockedNumber, u"100234");

    // A successful recharge keeps the card inputs; a failure shows the server's text and clears
    // them once.
    deliver(svc::ToRechargeReply({1, ToGbk(QStringLiteral("充值成功"))}));
    EXPECT_EQ(view.cardClears, 0);
    deliver(svc::ToRechargeReply({0, ToGbk(QStringLiteral("此卡已使用"))}));
    EXPECT_EQ(view.messages.shown.back(), u"此卡已使用");
    EXPECT_EQ(view.cardClears, 1);
}

/*
 * Turns the bank page's actions into service requests, and the server's replies into view updates.
 * Each action first runs the bank rules, then asks the view for a confirmation or a password
 * dialog, then fills a request with GBK text and sends it through the sink. The transfer and
 * safe-box states shown in the view change only when a reply arrives. HandlePacket offers every
 * packet to the shared balance handlers before it dispatches the bank replies by type. The
 * controller keeps the receiver kind, the safe-box direction and the credited-user lock, and
 * copies each change into the view.
 */
#include "coffrex/bank/logic/bank_controller.h"

#include "coffrex/app/logic/safe_box_query.h"
#include "coffrex/app/logic/silver_update.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::bank {

namespace svc = net::service;

BankController::BankController(Account& account, RequestSink& sink, BankView& view)
    : account_(account), sink_(sink), view_(view) {}

// The local choices go through their setters so that controller and view agree. The two status
// requests follow, and their replies enable the groups through the kSetupStatus cases.
void BankController::Start() {
    SetReceiverKind(ReceiverKind::kUserName);
    SetSafeBoxDirection(SafeBoxDirection::kDeposit);
    creditedUserLocked_ = true;
    view_.SetCreditedUserLocked(true, QString::number(account_.userNumber()));
    // The status query carries empty passwords; its reply is routed by operation to the
    // kSetupStatus case.
    sendTransferSetup(svc::kSetupStatus, {}, {});
    sendSafeBoxSetup(svc::kSetupStatus, {}, {});
}

// ---- transfers ----

void BankController::SetReceiverKind(ReceiverKind kind) {
    receiverKind_ = kind;
    view_.SetReceiverKind(kind);
}

void BankController::Transfer(const TransferInput& input) {
    TransferInput checked = input;
    // The controller's kind replaces whatever the input carried, so the check and the request read
    // the same receiver box.
    checked.receiverKind = receiverKind_;
    if (const CheckResult refusal = CheckTransfer(checked)) {
        view_.ShowMessage(*refusal);
        return;
    }
    // If the input is refused or the user declines, nothing is sent and the boxes stay as typed.
    if (!view_.Ask(QStringLiteral("您所填的信息都正确吗？"))) return;
    svc::Transfer request;
    request.userNumber = account_.userNumber();
    // Only the box of the chosen kind is sent; the text in the other box is ignored.
    const bool byNumber = receiverKind_ == ReceiverKind::kUserNumber;
    request.receiver =
        ToGbk(byNumber ? input.receiverNumber.trimmed() : input.receiverName.trimmed());
    request.receiverKind = byNumber ? svc::kByNumber : svc::kByName;
    request.userName = ToGbk(account_.userName());
    request.transferPassword = ToGbk(input.password.trimmed());
    // AmountValue trims the text itself, so the untrimmed amount is passed.
    request.amount = AmountValue(input.amount);
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

void BankController::OpenTransfer() {
    if (!view_.Ask(QStringLiteral("开通转帐功能要先设置密码，现在就设置密码开通转帐功能吗？")))
        return;
    // A cancelled dialog sends nothing. The set-password dialog gives one password, and it is sent
    // as both A and B.
    if (const auto password = view_.RunSetPassword()) {
        sendTransferSetup(svc::kSetupOpen, *password, *password);
    }
}

void BankController::CloseTransfer() {
    if (!view_.Ask(QStringLiteral("您是否真的要关闭转帐功能？"))) return;
    if (const auto password = view_.RunEnterPassword()) {
        sendTransferSetup(svc::kSetupClose, *password, *password);
    }
}

void BankController::ChangeTransferPassword() {
    // The pair holds the old password, then the new one: the old one goes as password A and the
    // new one as B.
    if (const auto passwords = view_.RunChangePassword()) {
        sendTransferSetup(svc::kSetupChangePassword, passwords->first, passwords->second);
    }
}

// The four transfer switches share this method. The reply carries an operation code, and
// handleTransferSetup switches on that code to tell them apart.
void BankController::sendTransferSetup(int operation, const QString& a, const QString& b) {
    svc::SetupRequest request;
    request.userNumber = account_.userNumber();
    request.operation = operation;
    request.passwordA = ToGbk(a);
    request.passwordB = ToGbk(b);
    auto message = svc::ToTransferSetup(request);
    sink_.Send(message);
}

void BankController::handleTransferSetup(int operation, int result) {
    // Any non-zero result counts as success; only 0 is a failure.
    const bool ok = result != 0;
    switch (operation) {
        case svc::kSetupStatus:
            // A status reply sets the state without any message; receiverKind_ decides which
            // receiver box is enabled.
            view_.SetTransferOpen(ok, receiverKind_);
            break;
        case svc::kSetupOpen:
            if (ok) {
                view_.ShowMessage(QStringLiteral("转帐功能已开通，您现在可以进行转帐操作了！"));
                view_.SetTransferOpen(true, receiverKind_);
            } else {
                view_.ShowMessage(QStringLiteral("开通转帐功能失败，请重试！"));
            }
            break;
        case svc::kSetupClose:
            if (ok) {
                view_.ShowMessage(QStringLiteral("转帐功能已成功关闭，您将不能进行转帐操作！"));
                view_.SetTransferOpen(false, receiverKind_);
            } else {
                view_.ShowMessage(QStringLiteral("关闭转帐功能失败，请重试！"));
            }
            break;
        case svc::kSetupChangePassword:
            view_.ShowMessage(ok ? QStringLiteral("转帐密码修改成功，请牢记您的新密码！")
                                 : QStringLiteral("转帐密码修改失败！"));
            break;
        // Unknown operation codes are ignored.
        default:
            break;
    }
}

// ---- safe box ----

void BankController::ActivateSafeBox() {
    if (!view_.Ask(QStringLiteral("激活保险箱要先设置密码，现在就设置密码激活保险箱吗？"))) return;
    if (const auto password = view_.RunSetPassword()) {
        sendSafeBoxSetup(svc::kSetupOpen, *password, *password);
    }
}

void BankController::ChangeSafeBoxPassword() {
    if (const auto passwords = view_.RunChangePassword()) {
        sendSafeBoxSetup(svc::kSetupChangePassword, passwords->first, passwords->second);
    }
}

void BankController::SetSafeBoxDirection(SafeBoxDirection direction) {
    direction_ = direction;
    view_.SetSafeBoxDirection(direction);
}

void BankController::MoveSafeBoxSilver(const QString& amount, const QString& password) {
    if (const CheckResult refusal = CheckSafeBox(amount, password)) {
        view_.ShowMessage(*refusal);
        return;
    }
    if (!view_.Ask(QStringLiteral("您所填的信息都正确吗？"))) return;
    svc::SafeBoxMove request;
    request.userNumber = account_.userNumber();
    request.userName = ToGbk(account_.userName());
    request.safeBoxPassword = ToGbk(password.trimmed());
    request.amount = AmountValue(amount);
    // The page's direction enum is mapped to the service's deposit or withdraw code.
    request.direction = direction_ == SafeBoxDirection::kDeposit ? svc::kDeposit : svc::kWithdraw;
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

// Same as sendTransferSetup, but the message is built for the safe box.
void BankController::sendSafeBoxSetup(int operation, const QString& a, const QString& b) {
    svc::SetupRequest request;
    request.userNumber = account_.userNumber();
    request.operation = operation;
    request.passwordA = ToGbk(a);
    request.passwordB = ToGbk(b);
    auto message = svc::ToSafeBoxSetup(request);
    sink_.Send(message);
}

// Only the status, open and change-password operations have a case here; any other code,
// kSetupClose included, is ignored.
void BankController::handleSafeBoxSetup(int operation, int result) {
    const bool ok = result != 0;
    switch (operation) {
        case svc::kSetupStatus:
            view_.SetSafeBoxActive(ok);
            break;
        case svc::kSetupOpen:
            if (ok) {
                // A successful activation shows no message; it only enables the safe-box controls.
                view_.SetSafeBoxActive(true);
            } else {
                view_.ShowMessage(QStringLiteral("激活保险箱失败，请重试！"));
            }
            break;
        case svc::kSetupChangePassword:
            view_.ShowMessage(ok ? QStringLiteral("保险箱密码修改成功，请牢记您的新密码！")
                                 : QStringLiteral("保险箱密码修改失败！"));
            break;
        default:
            break;
    }
}

// ---- recharge ----

void BankController::ToggleCreditedUserLock() {
    // When the lock is set again, the view rewrites the box with the user's own number, so any
    // number typed while unlocked is lost.
    creditedUserLocked_ = !creditedUserLocked_;
    view_.SetCreditedUserLocked(creditedUserLocked_, QString::number(account_.userNumber()));
}

void BankController::Recharge(const QString& creditedUser, const QString& cardNumber,
                              const QString& cardPassword) {
    if (const CheckResult refusal = CheckRecharge(creditedUser, cardNumber, cardPassword)) {
        view_.ShowMessage(*refusal);
        return;
    }
    if (!view_.Ask(QStringLiteral("您所填的卡号和密码都正确吗？"))) return;
    svc::Recharge request;
    request.userNumber = account_.userNumber();
    request.cardNumber = ToGbk(cardNumber.trimmed());
    request.userName = ToGbk(account_.userName());
    request.cardPassword = ToGbk(cardPassword.trimmed());
    // The credited user is sent as a number, read from the leading digits of the trimmed box. The
    // card number and card password are sent as GBK text.
    request.creditedUser = int32_t(DecimalPrefix(creditedUser.trimmed()));
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

// ---- replies ----

void BankController::HandlePacket(const net::Packet& packet) {
    // Balance updates are consumed by the shared helpers, and bank handling stops once either of
    // them takes the packet. Because of the ||, the safe-box helper runs only when the silver
    // helper declines.
    if (TakeSilverUpdate(packet, account_) || TakeSafeBoxBalance(packet, account_)) return;
    switch (packet.type) {
        case svc::msg::kTransferReply:
            if (const auto reply = net::UnpackAs<svc::TransferReplyMsg>(packet)) {
                const svc::ResultText result = svc::FromLayout(*reply);
                view_.ShowMessage(FromGbk(result.text));
                // Result 1 keeps the amount and the receiver for another transfer and clears only
                // the password. Any other result clears the whole group.
                view_.ClearTransferInputs(result.result == 1 ? ClearInputs::kPassword
                                                             : ClearInputs::kAll);
            }
            break;
        case svc::msg::kTransferLimit:
            if (const auto reply = net::UnpackAs<svc::TransferLimitMsg>(packet)) {
                // The limit reply only informs the user; no input is cleared.
                view_.ShowMessage(QStringLiteral("您可以转的最大银子数为：%1")
                                      .arg(svc::FromLayout(*reply).largestAmount));
            }
            break;
        case svc::msg::kTransferSetupReply:
            if (const auto reply = net::UnpackAs<svc::TransferSetupReplyMsg>(packet)) {
                const svc::SetupReply r = svc::FromSetupReply(*reply);
                handleTransferSetup(r.operation, r.result);
            }
            break;
        case svc::msg::kSafeBoxSetupReply:
            if (const auto reply = net::UnpackAs<svc::SafeBoxSetupReplyMsg>(packet)) {
                const svc::SetupReply r = svc::FromSetupReply(*reply);
                handleSafeBoxSetup(r.operation, r.result);
            }
            break;
        case svc::msg::kSafeBoxMoveReply:
            if (const auto reply = net::UnpackAs<svc::SafeBoxMoveReplyMsg>(packet)) {
                const int32_t result = svc::FromLayout(*reply).result;
                // Only kMoveDone and kMoveFailed are handled; any other result shows nothing.
                // After a success a fresh safe-box query is sent, so the balance shown afterwards
                // is the server's.
                if (result == svc::kMoveDone) {
                    view_.ShowMessage(QStringLiteral("存取银子成功，祝您玩得愉快！"));
                    view_.ClearSafeBoxInputs(ClearInputs::kPassword);
                    SendSafeBoxQuery(account_, sink_);
                } else if (result == svc::kMoveFailed) {
                    view_.ShowMessage(QStringLiteral("存取银子未成功，请重试！"));
                    view_.ClearSafeBoxInputs(ClearInputs::kAll);
                }
            }
            break;
        case svc::msg::kRechargeReply:
            if (const auto reply = net::UnpackAs<svc::RechargeReplyMsg>(packet)) {
                const svc::ResultText result = svc::FromLayout(*reply);
                view_.ShowMessage(FromGbk(result.text));
                // Result 1 keeps the card fields. Any other result empties the card number and
                // password so the user can retry.
                if (result.result != 1) view_.ClearRechargeCard();
            }
            break;
        default:
            break;
    }
}

}  // namespace coffrex::bank

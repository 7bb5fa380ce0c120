/*
 * Validates a recharge card's number and password from the view, confirms with the user and sends
 * a card recharge request. The reply's text is shown; status 1 closes the dialog, and anything
 * else clears both boxes and refocuses the card number.
 */
#include "hall/account/logic/recharge_controller.h"

#include "hall/account/logic/account_texts.h"
#include "platform/gbk_text.h"

namespace hall::account {
namespace acc = net::account;

void RechargeController::ok() {
    const QString number = view_.cardNumber().trimmed();
    const QString password = view_.cardPassword().trimmed();
    // The first failing check wins, in this order; for example, number "123" gives the length
    // message even when the password is empty. Lengths count QChars after trimming.
    const char* refusal = number.isEmpty()                              ? texts::kCardNumberEmpty
                          : number.size() != acc::kCardNumberDigits     ? texts::kCardNumberLength
                          : password.isEmpty()                          ? texts::kCardPasswordEmpty
                          : password.size() != acc::kCardPasswordDigits ? texts::kCardPasswordLength
                                                                        : nullptr;
    if (refusal) return view_.showMessage(QString::fromUtf8(refusal));
    if (!view_.ask(QString::fromUtf8(texts::kAskRecharge))) return;
    auto request =
        acc::ToLayout(acc::CardRecharge{session_.context(), ::ToGbk(number), ::ToGbk(password)});
    send(request);
}

void RechargeController::handleReply(const net::Packet& packet) {
    if (packet.type != net::msg::kMsg108) return;
    const auto layout = net::UnpackAs<net::Msg108>(packet);
    if (!layout) return;
    const acc::CardRechargeReply reply = acc::FromLayout108(*layout);
    view_.showMessage(::FromGbk(reply.text));
    // Every status other than 1 is treated as a refusal.
    if (reply.status == 1) return view_.closeDialog();
    view_.clearBoxes();
    view_.focusCardNumber();
}

}  // namespace hall::account

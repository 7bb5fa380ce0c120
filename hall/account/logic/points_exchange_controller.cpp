/*
 * Runs the points exchange dialog's two modes through its view. In exchange mode it asks for the
 * current game's points, but only when the session context names both a server and a room; OK then
 * confirms with the user and sends the exchange. In transfer mode it enables the transfer boxes
 * and queries silver; OK then checks the amount, the receiver and the password before confirming
 * and sending. Replies arrive through handleReply. mode_ picks what ok() does, and inRoom_ is set
 * on each entry into exchange mode and gates the exchange.
 */
#include "hall/account/logic/points_exchange_controller.h"

#include "hall/account/logic/account_texts.h"
#include "platform/gbk_text.h"

namespace hall::account {
namespace acc = net::account;

// Sets mode_ directly instead of calling switchMode, because switchMode returns early when the
// mode is unchanged. After showing own silver, it enters exchange mode, which may send the points
// query.
void PointsExchangeController::open() {
    mode_ = Mode::kExchange;
    view_.setTransferEnabled(false);
    ownSilverChanged();
    enterExchangeMode();
}

void PointsExchangeController::enterExchangeMode() {
    const acc::AccountContext context = session_.context();
    // Both values must be nonzero; for example, server 3 with room 0 gives false, so the game name
    // is blanked, the exchange boxes are disabled and no query is sent.
    inRoom_ = context.server != 0 && context.room != 0;
    view_.setGameName(inRoom_ ? session_.currentGameName() : QString());
    view_.setExchangeEnabled(inRoom_);
    if (!inRoom_) return;
    auto query = acc::PointsQuery(context, session_.passwordGbk());
    send(query);
}

void PointsExchangeController::switchMode(Mode mode) {
    // Choosing the mode that is already active sends no second query.
    if (mode == mode_) return;
    mode_ = mode;
    if (mode == Mode::kTransfer) {
        view_.setExchangeEnabled(false);
        view_.setTransferEnabled(true);
        auto query = acc::SilverQuery(session_.context());
        send(query);
    } else {
        view_.setTransferEnabled(false);
        enterExchangeMode();
    }
}

void PointsExchangeController::ok() {
    // Transfer mode takes precedence; in exchange mode OK does nothing outside a room.
    if (mode_ == Mode::kTransfer) return sendTransfer();
    if (!inRoom_) return;
    if (!view_.ask(QString::fromUtf8(texts::kAskExchange))) return;
    auto exchange = acc::PointsExchange(session_.context(), session_.passwordGbk());
    send(exchange);
}

// The transfer boxes were left without a request behind them; they send one, after the same
// checks and question the service centre asks.
void PointsExchangeController::sendTransfer() {
    bool number = false;
    const qlonglong amount = view_.transferAmount().trimmed().toLongLong(&number);
    // Rejects text that is not a number, zero, negatives and anything above the int32 maximum, so
    // the later int32_t cast keeps the value; " 500 " passes as 500, while "2147483648" is
    // refused.
    if (!number || amount <= 0 || amount > std::numeric_limits<int32_t>::max())
        return view_.showMessage(QString::fromUtf8(texts::kBadAmount));
    const QString receiver = view_.transferReceiver().trimmed();
    // The receiver name is measured with ::GbkByteCount, not QString length, against the service's
    // minimum and maximum byte counts.
    const int receiverBytes = ::GbkByteCount(receiver);
    if (receiverBytes < net::service::kReceiverNameMinBytes ||
        receiverBytes > net::service::kReceiverNameMaxBytes)
        return view_.showMessage(QString::fromUtf8(texts::kBadReceiver));
    const QString password = view_.transferPassword();
    if (password.isEmpty()) return view_.showMessage(QString::fromUtf8(texts::kEmptyPassword));
    // The placeholders are filled in order: amount, receiver, then the fee from
    // acc::TransferFee(amount).
    const QString question = QString::fromUtf8(texts::kAskTransfer)
                                 .arg(amount)
                                 .arg(receiver)
                                 .arg(acc::TransferFee(amount));
    if (!view_.ask(question)) return;
    auto request = acc::ToLayout(
        acc::Transfer{session_.context(), ::ToGbk(receiver), ::ToGbk(password), int32_t(amount)});
    // The password box is cleared only when send reports success; otherwise the typed password
    // stays for another try.
    if (send(request)) view_.clearTransferPassword();
}

void PointsExchangeController::ownSilverChanged() {
    view_.setOwnSilver(QString::number(session_.ownSilver()));
}

void PointsExchangeController::handleReply(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kMsg116: {
            const auto layout = net::UnpackAs<net::Msg116>(packet);
            if (!layout) return;
            const acc::GamePoints points = acc::FromLayout116(*layout);
            // Below acc::kMinimumExchangePoints the obtainable box shows "0", whatever the reply's
            // obtainable value.
            const bool enough = points.points >= acc::kMinimumExchangePoints;
            view_.setPoints(QString::number(points.points),
                            enough ? QString::number(points.obtainable) : QStringLiteral("0"));
            return;
        }
        case net::msg::kMsg118: {
            const auto layout = net::UnpackAs<net::Msg118>(packet);
            // Values other than 0 or 1 are ignored: no message is shown and the dialog stays open.
            if (!layout || (layout->value != 0 && layout->value != 1)) return;
            view_.showMessage(QString::fromUtf8(layout->value == 1 ? texts::kExchangeDone
                                                                   : texts::kExchangeFailed));
            // The dialog closes after either result message, success or failure.
            view_.closeDialog();
            return;
        }
        case net::msg::kMsg114: {
            const auto layout = net::UnpackAs<net::Msg114>(packet);
            if (!layout) return;
            const acc::TransferReply reply = acc::FromLayout114(*layout);
            view_.showMessage(::FromGbk(reply.text));
            // The centre's text is always shown, but the dialog closes only when the transfer is
            // done, leaving the boxes for another try.
            if (reply.done) view_.closeDialog();
            return;
        }
        default:
            return;
    }
}

}  // namespace hall::account

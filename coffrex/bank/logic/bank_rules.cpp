/*
 * Checks bank-page input before anything is sent and returns the text of the first rule that
 * fails. Because of this, the order of the checks decides which message appears when several rules
 * fail. Amounts, user IDs and card codes are counted in characters; the receiver name is counted
 * in GBK bytes.
 */
#include "coffrex/bank/logic/bank_rules.h"

#include "coffrex/app/logic/start_fields.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::bank {
namespace {

namespace svc = net::service;

bool PositiveAmount(const QString& trimmed) { return DecimalPrefix(trimmed) > 0; }

}  // namespace

int32_t AmountValue(const QString& amount) { return int32_t(DecimalPrefix(amount.trimmed())); }

CheckResult CheckTransfer(const TransferInput& input) {
    const QString amount = input.amount.trimmed();
    // The length limit is checked first. A blank amount, or one that is not positive, then gets
    // the empty-amount text.
    if (amount.size() > svc::kAmountMaxChars) return QStringLiteral("要划帐的银子数长度不对!");
    if (amount.isEmpty() || !PositiveAmount(amount)) {
        return QStringLiteral("对不起，转出的银子数不能为空，请重新输入!");
    }
    if (input.receiverKind == ReceiverKind::kUserNumber) {
        // Any length other than kUserNumberDigits is refused with this text, and that includes a
        // blank box.
        if (input.receiverNumber.trimmed().size() != svc::kUserNumberDigits) {
            return QStringLiteral("对不起，银子转入的用户ID不能为空，请重新输入!");
        }
    } else {
        const QString name = input.receiverName.trimmed();
        if (name.isEmpty()) {
            return QStringLiteral("对不起，您想要划帐的用户名不能为空，请重新输入!");
        }
        // The name limits are in GBK bytes, so one Chinese character (two bytes in GBK) counts
        // double against them.
        const int bytes = GbkByteCount(name);
        if (bytes < svc::kReceiverNameMinBytes || bytes > svc::kReceiverNameMaxBytes)
            return QStringLiteral("您想要划帐的用户名长度不对!");
    }
    // Here the password only has to be non-blank; no length is checked.
    if (input.password.trimmed().isEmpty()) {
        return QStringLiteral("对不起，您的密码不能为空，请重新输入!");
    }
    return std::nullopt;
}

CheckResult CheckSafeBox(const QString& amount, const QString& password) {
    const QString trimmed = amount.trimmed();
    if (trimmed.isEmpty() || !PositiveAmount(trimmed)) {
        return QStringLiteral("对不起，存取的银子数不能为空，请重新输入!");
    }
    if (password.trimmed().isEmpty())
        return QStringLiteral("对不起，您的密码不能为空，请重新输入!");
    return std::nullopt;
}

CheckResult CheckRecharge(const QString& userNumber, const QString& cardNumber,
                          const QString& cardPassword) {
    // All three fields need an exact character count, so a blank field fails as the wrong length.
    if (userNumber.trimmed().size() != svc::kUserNumberDigits)
        return QStringLiteral("要充值的用户不对，请检查用户ID！");
    if (cardNumber.trimmed().size() != svc::kCardNumberDigits) {
        return QStringLiteral("充值卡卡号的位数不对，请检查卡号！");
    }
    if (cardPassword.trimmed().size() != svc::kCardPasswordDigits)
        return QStringLiteral("充值卡的密码不对，请检查密码！");
    return std::nullopt;
}

}  // namespace coffrex::bank

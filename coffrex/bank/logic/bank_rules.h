#pragma once
// The checks the bank page runs before it sends anything. Each returns the text to show, or
// nothing when the input may be sent. Inputs are trimmed here.
#include <QString>
#include <optional>

namespace coffrex::bank {

using CheckResult = std::optional<QString>;

enum class ReceiverKind { kUserNumber = 0, kUserName = 1 };

struct TransferInput {
    QString amount;
    ReceiverKind receiverKind = ReceiverKind::kUserName;
    QString receiverNumber;
    QString receiverName;
    QString password;
};
CheckResult CheckTransfer(const TransferInput& input);

CheckResult CheckSafeBox(const QString& amount, const QString& password);

CheckResult CheckRecharge(const QString& userNumber, const QString& cardNumber,
                          const QString& cardPassword);

// An amount as the request carries it: the trimmed digits, limited to what an int32 holds.
int32_t AmountValue(const QString& amount);

}  // namespace coffrex::bank

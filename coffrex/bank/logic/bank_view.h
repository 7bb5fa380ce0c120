#pragma once
// What the bank page's controller asks of its window.
#include <QString>
#include <optional>
#include <utility>

#include "coffrex/app/logic/message_view.h"
#include "coffrex/bank/logic/bank_rules.h"

namespace coffrex::bank {

enum class SafeBoxDirection { kDeposit = 0, kWithdraw = 1 };
// After a reply: only the password box, or every input of the group.
enum class ClearInputs { kPassword, kAll };

class BankView : public MessageView {
  public:
    // The transfer group: open enables its controls (the receiver box of `kind` only), closed
    // leaves only "开通转帐" usable.
    virtual void SetTransferOpen(bool open, ReceiverKind kind) = 0;
    virtual void SetReceiverKind(ReceiverKind kind) = 0;
    virtual void ClearTransferInputs(ClearInputs which) = 0;  // focus: password or amount
    virtual void SetSafeBoxActive(bool active) = 0;
    virtual void SetSafeBoxDirection(SafeBoxDirection direction) = 0;  // choice and caption
    virtual void ClearSafeBoxInputs(ClearInputs which) = 0;            // focus: password or amount
    // The credited user's box: locked (holding `ownNumber`) or open for editing.
    virtual void SetCreditedUserLocked(bool locked, const QString& ownNumber) = 0;
    virtual void ClearRechargeCard() = 0;  // card number and password; focus the card number

    // The modal password dialogs; nothing when cancelled.
    virtual std::optional<QString> RunSetPassword() = 0;
    virtual std::optional<QString> RunEnterPassword() = 0;
    // Old and new password.
    virtual std::optional<std::pair<QString, QString>> RunChangePassword() = 0;
};

}  // namespace coffrex::bank

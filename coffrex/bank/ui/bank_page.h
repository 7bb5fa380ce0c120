/*
 * Declares the bank service page, a widget with transfer, safe-box and recharge-card controls that
 * privately implements BankView for its BankController. It also holds a PagePlumbing and its own
 * copy of the page context. Start only forwards to the controller.
 */
#pragma once
// The "银行服务" page: transfers, the safe box and recharge cards.
#include <QWidget>
#include <memory>

#include "coffrex/app/ui/page_context.h"
#include "coffrex/app/ui/page_plumbing.h"
#include "coffrex/bank/logic/bank_controller.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

namespace coffrex::bank {

// BankView is inherited privately, so outside code cannot call the view methods below through a
// BankPage.
class BankPage : public QWidget, private BankView {
    Q_OBJECT
  public:
    BankPage(const PageContext& context, QWidget* parent);
    // Forwards to the controller; the page itself does no start-up work.
    void Start() { controller_.Start(); }

    // For tests and the keyboard: the controls by their role.
    QLineEdit* amountBox() const { return amount_; }
    QLineEdit* receiverNumberBox() const { return receiverNumber_; }
    QLineEdit* receiverNameBox() const { return receiverName_; }
    QLineEdit* transferPasswordBox() const { return transferPassword_; }
    QLineEdit* safeBoxAmountBox() const { return safeAmount_; }
    QLineEdit* safeBoxPasswordBox() const { return safePassword_; }
    QPushButton* safeBoxActionButton() const { return safeAction_; }
    QRadioButton* depositChoice() const { return deposit_; }
    QRadioButton* withdrawChoice() const { return withdraw_; }
    QPushButton* transferButton() const { return transfer_; }
    QLineEdit* creditedUserBox() const { return creditedUser_; }
    QLineEdit* cardNumberBox() const { return cardNumber_; }
    QLineEdit* cardPasswordBox() const { return cardPassword_; }

  private:
    QWidget* buildTransferGroup();
    QWidget* buildSafeBoxGroup();
    QWidget* buildRechargeGroup();

    // BankView
    void ShowMessage(const QString& text) override;
    bool Ask(const QString& question) override;
    void SetTransferOpen(bool open, ReceiverKind kind) override;
    void SetReceiverKind(ReceiverKind kind) override;
    void ClearTransferInputs(ClearInputs which) override;
    void SetSafeBoxActive(bool active) override;
    void SetSafeBoxDirection(SafeBoxDirection direction) override;
    void ClearSafeBoxInputs(ClearInputs which) override;
    void SetCreditedUserLocked(bool locked, const QString& ownNumber) override;
    void ClearRechargeCard() override;
    // The Run methods return an optional, so the controller can tell a password that was given
    // from none; the change form yields two strings.
    std::optional<QString> RunSetPassword() override;
    std::optional<QString> RunEnterPassword() override;
    std::optional<std::pair<QString, QString>> RunChangePassword() override;

    // Held by value, so the page keeps its own copy of the context.
    PageContext context_;
    QPushButton *openTransfer_, *closeTransfer_, *changeTransfer_, *transfer_, *details_;
    QLineEdit *amount_, *receiverNumber_, *receiverName_, *transferPassword_;
    QRadioButton *byNumber_, *byName_;
    bool transferOpen_ = false;
    QPushButton *activate_, *changeSafe_, *safeAction_;
    QRadioButton *deposit_, *withdraw_;
    QLineEdit *safeAmount_, *safePassword_;
    QLineEdit *creditedUser_, *cardNumber_, *cardPassword_;
    QCheckBox* unlockUser_;
    // Declared before controller_, so C++ constructs it first and its sink exists by the time the
    // controller is built.
    PagePlumbing plumbing_;
    BankController controller_;
};

}  // namespace coffrex::bank

/*
 * Declares the recharge dialog as its own RechargeView. Getters return untrimmed box text, and
 * clearBoxes and focusCardNumber let the controller reset the form after a refused recharge.
 */
#pragma once
// "银子充值--多种方式可自主选择": a recharge card's number and password.
#include <QLineEdit>

#include "hall/account/logic/recharge_controller.h"
#include "hall/account/ui/account_dialog_base.h"

namespace hall::account {

// The controller keeps a reference to this object as its view.
class RechargeDialog : public AccountDialogBase, public RechargeView {
  public:
    RechargeDialog(AccountSession& session, QWidget* parent = nullptr);

    void showMessage(const QString& text) override { showText(text); }
    bool ask(const QString& question) override { return askYesNo(question); }
    void closeDialog() override { closeLater(); }
    QString cardNumber() const override { return number_->text(); }
    QString cardPassword() const override { return password_->text(); }
    void clearBoxes() override;
    void focusCardNumber() override { number_->setFocus(); }

  private:
    RechargeController controller_;
    QLineEdit* number_;
    QLineEdit* password_;
};

}  // namespace hall::account

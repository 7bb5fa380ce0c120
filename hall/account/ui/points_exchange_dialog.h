/*
 * Declares the points exchange dialog, which is its own PointsExchangeView. Setters write into the
 * read-only boxes, and getters hand back raw text that the controller trims and checks.
 */
#pragma once
// The points exchange dialog: all points of the current game into silver, or silver to
// another player.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "hall/account/logic/points_exchange_controller.h"
#include "hall/account/ui/account_dialog_base.h"

namespace hall::account {

// The controller holds this object by reference as its view.
class PointsExchangeDialog : public AccountDialogBase, public PointsExchangeView {
  public:
    PointsExchangeDialog(AccountSession& session, QWidget* parent = nullptr);

    void showMessage(const QString& text) override { showText(text); }
    bool ask(const QString& question) override { return askYesNo(question); }
    void closeDialog() override { closeLater(); }
    void setGameName(const QString& name) override { game_->setText(name); }
    void setPoints(const QString& points, const QString& obtainable) override;
    void setOwnSilver(const QString& silver) override { silver_->setText(silver); }
    void setExchangeEnabled(bool enabled) override;
    void setTransferEnabled(bool enabled) override;
    // Raw box text; trimming and number parsing happen in the controller.
    QString transferAmount() const override { return amount_->text(); }
    QString transferReceiver() const override { return receiver_->text(); }
    QString transferPassword() const override { return password_->text(); }
    void clearTransferPassword() override { password_->clear(); }

  private:
    // Declared before the widget pointers, so it is built with *this before any widget exists.
    PointsExchangeController controller_;
    QRadioButton* exchangeMode_;
    QRadioButton* transferMode_;
    QLineEdit* game_;
    QLineEdit* points_;
    QLineEdit* obtainable_;
    QLineEdit* silver_;
    QLineEdit* amount_;
    QLineEdit* receiver_;
    QLineEdit* password_;
};

}  // namespace hall::account

#pragma once
// What the account dialogs' controllers ask of their windows.
#include <QString>

namespace hall::account {

// Shared by the three dialogs.
class AccountDialogView {
  public:
    virtual ~AccountDialogView() = default;
    virtual void showMessage(const QString& text) = 0;
    // A Yes/No question; true unless the answer was No.
    virtual bool ask(const QString& question) = 0;
    virtual void closeDialog() = 0;
};

class PointsExchangeView : public AccountDialogView {
  public:
    virtual void setGameName(const QString& name) = 0;
    virtual void setPoints(const QString& points, const QString& obtainable) = 0;
    virtual void setOwnSilver(const QString& silver) = 0;
    virtual void setExchangeEnabled(bool enabled) = 0;
    virtual void setTransferEnabled(bool enabled) = 0;
    // The transfer boxes: amount, receiving user name, own password (as typed).
    virtual QString transferAmount() const = 0;
    virtual QString transferReceiver() const = 0;
    virtual QString transferPassword() const = 0;
    virtual void clearTransferPassword() = 0;
};

class PersonalInfoView : public AccountDialogView {
  public:
    enum class Box { kOld, kNew, kConfirm };
    virtual void setPasswordBoxesEnabled(bool enabled) = 0;
    virtual void clearPasswordBoxes() = 0;
    virtual void focus(Box box) = 0;
    virtual QString password(Box box) const = 0;
    // 0 = the first gender entry (male), 1 = the second.
    virtual int genderIndex() const = 0;
    virtual int portraitIndex() const = 0;  // 0-based
};

class RechargeView : public AccountDialogView {
  public:
    virtual QString cardNumber() const = 0;
    virtual QString cardPassword() const = 0;
    virtual void clearBoxes() = 0;
    virtual void focusCardNumber() = 0;
};

}  // namespace hall::account

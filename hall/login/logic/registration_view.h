#pragma once
// What the registration controller tells its dialog to show.
#include <QString>

#include "hall/login/logic/message_icon.h"

namespace hall::login {

enum class DigitsBox { Telephone, Referrer };

class RegistrationView {
  public:
    virtual ~RegistrationView() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual QString title() const = 0;
    // While an exchange is waited for: a busy cursor; the dialog keeps running.
    virtual void setBusy(bool busy) = 0;
    // The server accepted the account `name` (the dialog closes next).
    virtual void registered(const QString& name) = 0;
    virtual void showMessage(const QString& text, MessageIcon icon) = 0;
    // The hall's notice: opens `link` on OK unless it is empty or "NULL".
    virtual void showNotice(const QString& text, const QString& link) = 0;
    virtual void clearPasswords() = 0;  // password and confirmation boxes
    virtual void focusName() = 0;
    virtual void focusPassword() = 0;
    virtual void clearDigitsBox(DigitsBox box) = 0;  // empties it and gives it the focus
    virtual void openUrl(const QString& url) = 0;
    virtual void closeDialog() = 0;
};

// The form as the user filled it in.
struct RegistrationForm {
    QString name;
    QString password;
    QString confirmation;
    int genderIndex = 0;  // 0 "男", 1 "女"
    QString email;
    int portraitIndex = 0;  // position in the portrait list
    QString idCard;
    QString telephone;
    QString referrer;
};

}  // namespace hall::login

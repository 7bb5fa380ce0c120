#pragma once
// What the login controller tells its dialog to show. The dialog forwards the user's actions
// to the controller and renders these calls; nothing else.
#include <QString>
#include <QStringList>

#include "hall/login/logic/message_icon.h"

namespace hall::login {

class LoginView {
  public:
    virtual ~LoginView() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual void setAccounts(const QStringList& names, int selected) = 0;
    virtual void setServers(const QStringList& names, int selected) = 0;
    virtual void setPasswordText(const QString& text) = 0;
    virtual void setRememberPassword(bool on) = 0;
    virtual void setLockMachine(bool on) = 0;
    virtual void setAgreement(bool on) = 0;
    // Puts `name` in the account box as if typed (the registered account).
    virtual void setAccountText(const QString& name) = 0;
    virtual void focusAccount() = 0;
    virtual void focusPassword() = 0;
    // While an exchange is waited for: a busy cursor; the dialog keeps running.
    virtual void setBusy(bool busy) = 0;
    virtual void showMessage(const QString& text, MessageIcon icon) = 0;
    virtual bool askYesNo(const QString& text) = 0;
    // The hall's notice: opens `link` on OK unless it is empty or "NULL".
    virtual void showNotice(const QString& text, const QString& link) = 0;
    virtual void openUrl(const QString& url) = 0;
    // Runs the registration dialog modally (the server is already chosen); returns the name of
    // the account it registered, or an empty text.
    virtual QString runRegistration() = 0;
    // Ends the dialog with OK / with Cancel.
    virtual void acceptLogin() = 0;
    virtual void cancelLogin() = 0;
};

// What the dialog's controls hold when the user presses "登 录".
struct LoginForm {
    QString accountText;
    QString passwordText;
    QString serverText;
    bool agreement = true;
    bool rememberPassword = false;
};

}  // namespace hall::login

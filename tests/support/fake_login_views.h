/*
 * Each view call becomes a public field a test can read. Repeated calls such as titles, messages,
 * notices and busy states are appended to vectors, one-off calls set a flag, and counters count
 * calls. Setters overwrite a single field. The registration fake's title() returns the last title
 * set, and runRegistration returns the registeredName a test set beforehand. PrintTo lets
 * GoogleTest print QString values in failures.
 */
#pragma once
// Fake login and registration views: they record what the controllers tell them and answer
// yes/no questions from a script.
#include <QString>
#include <QStringList>
#include <deque>
#include <ostream>
#include <utility>
#include <vector>

#include "hall/login/logic/login_view.h"
#include "hall/login/logic/registration_view.h"

// Lets test failures show texts readably.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace test_support {

// One showMessage call: the text and the icon it was shown with.
struct ShownMessage {
    QString text;
    hall::login::MessageIcon icon;
};

// One showNotice call: the text and its link.
struct ShownNotice {
    QString text;
    QString link;
};

class FakeLoginView : public hall::login::LoginView {
  public:
    std::deque<bool> answers;  // yes/no answers in order; "yes" when empty
    std::vector<QString> questions;
    std::vector<QString> titles;
    std::vector<ShownMessage> messages;
    std::vector<ShownNotice> notices;
    QStringList accounts, servers, urls;
    // Stays -1 until setAccounts or setServers passes a selection.
    int selectedAccount = -1, selectedServer = -1;
    QString passwordText, accountText;
    bool rememberPassword = false, lockMachine = false, agreement = false;
    int registrations = 0;
    QString registeredName;  // what the next registration reports
    bool accepted = false, cancelled = false;
    QString focus;  // "account" or "password": where the focus was put last
    // One entry per setBusy call, so a test can check the on/off order, such as {true, false}
    // around a request.
    std::vector<bool> busy;

    // Empty when no message was shown, so tests can compare without checking the size first.
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    void setTitle(const QString& t) override { titles.push_back(t); }
    // The comma operator assigns both fields in one statement.
    void setAccounts(const QStringList& n, int s) override { accounts = n, selectedAccount = s; }
    void setServers(const QStringList& n, int s) override { servers = n, selectedServer = s; }
    void setPasswordText(const QString& t) override { passwordText = t; }
    void setRememberPassword(bool on) override { rememberPassword = on; }
    void setLockMachine(bool on) override { lockMachine = on; }
    void setAgreement(bool on) override { agreement = on; }
    void setAccountText(const QString& name) override { accountText = name; }
    void focusAccount() override { focus = QStringLiteral("account"); }
    void focusPassword() override { focus = QStringLiteral("password"); }
    void setBusy(bool on) override { busy.push_back(on); }
    void showMessage(const QString& t, hall::login::MessageIcon i) override {
        messages.push_back({t, i});
    }
    bool askYesNo(const QString& t) override;
    void showNotice(const QString& t, const QString& l) override { notices.push_back({t, l}); }
    void openUrl(const QString& u) override { urls << u; }
    QString runRegistration() override {
        ++registrations;
        return registeredName;
    }
    void acceptLogin() override { accepted = true; }
    void cancelLogin() override { cancelled = true; }
};

class FakeRegistrationView : public hall::login::RegistrationView {
  public:
    std::vector<QString> titles;
    std::vector<ShownMessage> messages;
    std::vector<ShownNotice> notices;
    std::vector<hall::login::DigitsBox> clearedBoxes;
    QStringList urls;
    // These are counters rather than flags, so a test can tell how many times the passwords were
    // cleared or each field was focused.
    int passwordClears = 0, nameFocus = 0, passwordFocus = 0;
    bool closed = false;
    // Set by registered() and stays empty until the dialog reports a name.
    QString registeredName;
    std::vector<bool> busy;

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    void setTitle(const QString& t) override { titles.push_back(t); }
    // Reads back from the title history, so the controller sees the title it set last.
    QString title() const override { return titles.empty() ? QString() : titles.back(); }
    void setBusy(bool on) override { busy.push_back(on); }
    void registered(const QString& name) override { registeredName = name; }
    void showMessage(const QString& t, hall::login::MessageIcon i) override {
        messages.push_back({t, i});
    }
    void showNotice(const QString& t, const QString& l) override { notices.push_back({t, l}); }
    void clearPasswords() override { ++passwordClears; }
    void focusName() override { ++nameFocus; }
    void focusPassword() override { ++passwordFocus; }
    void clearDigitsBox(hall::login::DigitsBox b) override { clearedBoxes.push_back(b); }
    void openUrl(const QString& u) override { urls << u; }
    void closeDialog() override { closed = true; }
};

}  // namespace test_support

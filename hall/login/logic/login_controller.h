#pragma once
// The login dialog's state and rules: remembered accounts, the server choice, the machine
// lock, the synchronous login exchange and the handling of its reply.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "hall/login/logic/login_exchange.h"
#include "hall/login/logic/login_session.h"
#include "hall/login/logic/login_view.h"
#include "hall/shell/logic/dir_config.h"
#include "hall/shell/logic/saved_login.h"

namespace hall::login {

// Shown in the password box for a remembered password; never sent.
inline const QString kPasswordPlaceholder = QStringLiteral("5311679838");

struct LoginSettings {
    QVector<DirServer> servers;
    QString webBase;             // the centre's web server, no trailing slash
    QString bannerLink;          // [LogUrl2]
    QString defaultLoginServer;  // preset before the server choice
};

// Platform services the dialog calls on; tests replace them.
struct LoginServices {
    std::function<QStringList()> adapterAddresses;  // "%02X"x6 + "\n" each
    // Rewrites client.cfg from the dialog's list (newest first) without adding a record.
    std::function<void(const QVector<SavedLogin>& newestFirst)> rewriteLogins;
    std::function<void()> startCompanion;  // failures are ignored
    // Deletes the cached game-list files; true when any was found.
    std::function<bool()> deleteCachedGameLists;
};

class LoginController {
  public:
    // `remembered` is in file order (newest last), as read from client.cfg.
    LoginController(LoginView& view, LoginExchange& exchange, LoginSession& session,
                    LoginSettings settings, LoginServices services,
                    const QVector<SavedLogin>& remembered);
    ~LoginController();

    void open();
    void accountSelected(int index);
    void accountEdited();
    void passwordEdited();
    void clearRecord(const QString& accountText);
    void lockClicked();
    void login(const LoginForm& form);
    void registerClicked(const QString& serverText);
    void forgotPasswordClicked();
    void agreementTextClicked();
    void bannerClicked();
    void closeClicked();
    void exitClicked();
    void deleteCachedListsClicked();  // the right-click "删除"
    // A packet that reached route slot 0 while the dialog holds it.
    void handlePacket(const net::Packet& packet);

    // What the application saves after an accepted login.
    SavedLogin acceptedLogin() const;
    // The dialog's remembered logins back in file order (newest last).
    QVector<SavedLogin> rememberedInFileOrder() const;
    bool lockMachine() const { return lock_; }
    const QStringList& lastMachineAddresses() const { return machineAddresses_; }

  private:
    void loadRemembered(int index);
    void abandonExchange();
    bool chooseServer(const QString& serverText);
    void handleLoginReply(const net::Packet& packet);
    QStringList accountNames() const;

    LoginView& view_;
    LoginExchange& exchange_;
    LoginSession& session_;
    LoginSettings settings_;
    LoginServices services_;
    QVector<SavedLogin> remembered_;  // newest first
    QString rememberedPassword_;
    bool useRemembered_ = false;
    bool passwordTyped_ = true;
    bool lock_ = false;
    bool rememberPassword_ = false;
    QStringList machineAddresses_;
    bool busy_ = false;           // an exchange is being waited for
    bool abandoned_ = false;      // the user left during it
    bool awaitingReply_ = false;  // sent, and no readable login reply handled yet
};

}  // namespace hall::login

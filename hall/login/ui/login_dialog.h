#pragma once
// The hall's first window: a borderless, draggable dialog that forwards every user action to
// the LoginController and shows what it says.
#include <QDialog>
#include <QPixmap>
#include <memory>

#include "hall/login/logic/login_controller.h"
#include "hall/shell/ui/notice_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;

namespace hall::login {

struct LoginDialogOptions {
    bool webView = true;     // the embedded advertising page (off in tests)
    QString bannerFile;      // LogPic/<name>; no banner when it does not load
    QVector<QPixmap> faces;  // portraits offered by the registration dialog
    NoticeHooks notices;     // how notices are answered (tests answer them themselves)
};

class LoginDialog : public QDialog, public LoginView {
    Q_OBJECT
  public:
    LoginDialog(LoginExchange& exchange, LoginSession& session, LoginSettings settings,
                LoginServices services, const QVector<SavedLogin>& remembered,
                LoginDialogOptions options, QWidget* parent = nullptr);
    ~LoginDialog() override;

    LoginController& controller() { return *controller_; }

    // LoginView
    void setTitle(const QString& title) override;
    void setAccounts(const QStringList& names, int selected) override;
    void setServers(const QStringList& names, int selected) override;
    void setPasswordText(const QString& text) override;
    void setRememberPassword(bool on) override;
    void setLockMachine(bool on) override;
    void setAgreement(bool on) override;
    void setAccountText(const QString& name) override;
    void focusAccount() override;
    void focusPassword() override;
    void setBusy(bool busy) override;
    void showMessage(const QString& text, MessageIcon icon) override;
    bool askYesNo(const QString& text) override;
    void showNotice(const QString& text, const QString& link) override;
    void openUrl(const QString& url) override;
    QString runRegistration() override;
    void acceptLogin() override;
    void cancelLogin() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    QWidget* buildAdvertising();
    LoginForm form() const;
    // Gives the focus back to the box the user was in before a box or notice took it.
    void restoreFocus();

    LoginExchange& exchange_;
    LoginSession& session_;
    QString webBase_;
    LoginDialogOptions options_;
    QPixmap background_;
    QPoint dragOffset_;
    bool dragging_ = false;

    QComboBox* account_ = nullptr;
    QLineEdit* password_ = nullptr;
    QComboBox* server_ = nullptr;
    QCheckBox* remember_ = nullptr;
    QCheckBox* lock_ = nullptr;
    QCheckBox* agreement_ = nullptr;
    QLabel* banner_ = nullptr;
    QMovie* bannerMovie_ = nullptr;
    QPushButton* loginButton_ = nullptr;
    QWidget* lastBox_ = nullptr;  // the account, password or server box last focused
    bool busy_ = false;
    std::unique_ptr<LoginController> controller_;
};

}  // namespace hall::login

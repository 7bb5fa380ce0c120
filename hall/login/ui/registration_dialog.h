/*
 * A Qt dialog holding the new-account form that also serves as the RegistrationView its owned
 * RegistrationController drives. The controller sets the title and busy state, shows messages and
 * notices, clears or focuses fields and closes the dialog through the overrides. When the server
 * accepts an account, registered() stores its name, and callers read it through registeredName()
 * afterwards.
 */
#pragma once
// "用户注册": the form of a new account; every rule lives in the RegistrationController.
#include <QDialog>
#include <QPixmap>
#include <QVector>
#include <memory>

#include "hall/login/logic/registration_controller.h"
#include "hall/shell/ui/notice_dialog.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace hall::login {

class RegistrationDialog : public QDialog, public RegistrationView {
    Q_OBJECT
  public:
    RegistrationDialog(LoginExchange& exchange, const LoginSession& session, const QString& webBase,
                       const QVector<QPixmap>& faces, NoticeHooks notices,
                       QWidget* parent = nullptr);
    ~RegistrationDialog() override;

    // The account the server accepted, or an empty text.
    const QString& registeredName() const { return registeredName_; }

    // RegistrationView
    void setTitle(const QString& title) override;
    QString title() const override { return windowTitle(); }
    void setBusy(bool busy) override;
    // Only records the name. Until the controller calls this, registeredName() returns an empty
    // text, which tells callers that no account was made.
    void registered(const QString& name) override { registeredName_ = name; }
    void showMessage(const QString& text, MessageIcon icon) override;
    void showNotice(const QString& text, const QString& link) override;
    void clearPasswords() override;
    void focusName() override;
    void focusPassword() override;
    void clearDigitsBox(DigitsBox box) override;
    void openUrl(const QString& url) override;
    void closeDialog() override;

  protected:
    void reject() override;

  private:
    RegistrationForm form() const;
    QLineEdit* addEdit(QGridLayout* grid, int row, const QString& label, const QString& hint,
                       const QString& name);

    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QComboBox* gender_ = nullptr;
    QLineEdit* email_ = nullptr;
    QComboBox* portrait_ = nullptr;
    QLineEdit* idCard_ = nullptr;
    QLineEdit* telephone_ = nullptr;
    QLineEdit* referrer_ = nullptr;
    NoticeHooks notices_;
    QString registeredName_;
    bool busy_ = false;
    // Created and owned by the dialog, and destroyed with it.
    std::unique_ptr<RegistrationController> controller_;
};

}  // namespace hall::login

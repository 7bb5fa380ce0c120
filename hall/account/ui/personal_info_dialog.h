/*
 * The dialog is both the widget and the controller's PersonalInfoView, and the controller holds it
 * by reference. Messages, questions and closing go to AccountDialogBase's helpers.
 */
#pragma once
// "个人资料修改": gender, portrait and, when ticked, a new login password.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "hall/account/logic/personal_info_controller.h"
#include "hall/account/ui/account_dialog_base.h"

namespace hall::account {

// controller_ is declared before the widget pointers, so it is constructed with *this while no
// widget exists yet; the constructor calls into it only after building them.
class PersonalInfoDialog : public AccountDialogBase, public PersonalInfoView {
  public:
    // `faces`: the portrait pictures' folder (Faces/); the list shows numbers where none load.
    PersonalInfoDialog(AccountSession& session, const QString& accountName, int32_t face,
                       int gender, const QString& facesFolder, QWidget* parent = nullptr);

    void showMessage(const QString& text) override { showText(text); }
    bool ask(const QString& question) override { return askYesNo(question); }
    void closeDialog() override { closeLater(); }
    void setPasswordBoxesEnabled(bool enabled) override;
    void clearPasswordBoxes() override;
    void focus(Box box) override { box_(box)->setFocus(); }
    // Returns the raw text, untrimmed.
    QString password(Box box) const override { return box_(box)->text(); }
    int genderIndex() const override { return gender_->currentIndex(); }
    int portraitIndex() const override { return portrait_->currentIndex(); }

  private:
    QLineEdit* box_(Box box) const;

    PersonalInfoController controller_;
    QComboBox* gender_;
    QComboBox* portrait_;
    QCheckBox* change_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirm_;
};

}  // namespace hall::account

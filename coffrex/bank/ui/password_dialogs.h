#pragma once
// The three modal password dialogs of the bank page: "密码设置", "密码输入", "密码修改".
#include <QDialog>
#include <QString>
#include <vector>

#include "coffrex/bank/logic/password_rules.h"

class QGridLayout;
class QLineEdit;

namespace coffrex::bank {

class PasswordDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { kSet, kEnter, kChange };
    PasswordDialog(Kind kind, QWidget* parent);

    // After OK: the password (set, enter) or the new one (change).
    QString password() const;
    QString oldPassword() const;  // change only
    QLineEdit* box(int index) const { return boxes_[size_t(index)]; }

  protected:
    void accept() override;

  private:
    QLineEdit* addBox(QGridLayout* grid, int row, const QString& label, const QString& note);
    void refuse(const PasswordRefusal& refusal);

    Kind kind_;
    std::vector<QLineEdit*> boxes_;
};

}  // namespace coffrex::bank

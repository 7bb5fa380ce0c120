/*
 * Builds and validates the three modal password dialogs. The constructor picks a title and one to
 * three masked boxes by Kind, and addBox records each box in boxes_ in row order. accept runs the
 * matching check from password_rules before it closes. A failed check goes to refuse, which warns,
 * clears boxes and keeps the dialog open. Only a passing check reaches QDialog::accept, so
 * password() and oldPassword() are meant to be read once exec has returned accepted.
 */
#include "coffrex/bank/ui/password_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "coffrex/app/ui/coffrex_style.h"

namespace coffrex::bank {

PasswordDialog::PasswordDialog(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    ApplyCoffrexColours(this);
    auto* grid = new QGridLayout(this);
    switch (kind) {
        case Kind::kSet:
            setWindowTitle(QStringLiteral("密码设置"));
            addBox(grid, 0, QStringLiteral("请输入您要设置的密码："),
                   QStringLiteral("（密码长度为6-20位）"));
            addBox(grid, 1, QStringLiteral("请再次输入您要设置的密码："),
                   QStringLiteral("（输入的密码同上）"));
            break;
        case Kind::kEnter:
            setWindowTitle(QStringLiteral("密码输入"));
            addBox(grid, 0, QStringLiteral("请输入您的转帐密码："), {});
            break;
        case Kind::kChange:
            setWindowTitle(QStringLiteral("密码修改"));
            addBox(grid, 0, QStringLiteral("旧 密 码："), {});
            addBox(grid, 1, QStringLiteral("新 密 码："), QStringLiteral("（6-20位）"));
            addBox(grid, 2, QStringLiteral("确认密码："), {});
            break;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("取消"));
    // Connected to the overriding accept, so OK runs the checks first; Cancel goes straight to
    // reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button row goes under the last box: its row is boxes_.size(), which is 2 for kSet, 1 for
    // kEnter and 3 for kChange.
    grid->addWidget(buttons, int(boxes_.size()), 0, 1, 3);
}

QLineEdit* PasswordDialog::addBox(QGridLayout* grid, int row, const QString& label,
                                  const QString& note) {
    auto* caption = new QLabel(label, this);
    auto* box = new QLineEdit(this);
    box->setEchoMode(QLineEdit::Password);
    // The label text also becomes the box's accessible name.
    box->setAccessibleName(label);
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    if (!note.isEmpty()) grid->addWidget(new QLabel(note, this), row, 2);
    boxes_.push_back(box);
    return box;
}

QString PasswordDialog::password() const {
    // In a change dialog box 0 holds the old password and box 1 the new one, so the new one is
    // read from index 1; the confirm box is never returned. Surrounding spaces are trimmed.
    return (kind_ == Kind::kChange ? boxes_[1] : boxes_[0])->text().trimmed();
}

QString PasswordDialog::oldPassword() const {
    return kind_ == Kind::kChange ? boxes_[0]->text().trimmed() : QString();
}

void PasswordDialog::refuse(const PasswordRefusal& refusal) {
    ShowWarning(this, refusal.text);
    // kNewAndConfirm keeps the old password in a change dialog and clears from box 1 on; any other
    // value clears every box. Focus moves to the first box that was cleared.
    const size_t first = refusal.clear == ClearBoxes::kNewAndConfirm ? 1 : 0;
    for (size_t i = first; i < boxes_.size(); ++i) boxes_[i]->clear();
    boxes_[first]->setFocus();
}

void PasswordDialog::accept() {
    // An empty check means the input passed; a filled one carries the refusal text and which boxes
    // to clear.
    PasswordCheck refusal;
    switch (kind_) {
        case Kind::kSet:
            // The checks see the raw, untrimmed text.
            refusal = CheckSetPassword(boxes_[0]->text(), boxes_[1]->text());
            break;
        case Kind::kEnter:
            refusal = CheckEnterPassword(boxes_[0]->text());
            break;
        case Kind::kChange:
            refusal = CheckChangePassword(boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text());
            break;
    }
    if (refusal) {
        refuse(*refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace coffrex::bank

/*
 * Builds a modal table password prompt: a label, a masked line edit and OK/Cancel buttons wired to
 * accept and reject. Ask runs the dialog with exec and hands back the text only when it was
 * accepted.
 */
#include "hall/room/ui/table_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/shell/ui/dialog_colours.h"

namespace hall::room {

TablePasswordDialog::TablePasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tablePasswordDialog"));
    setWindowTitle(QStringLiteral("桌子密码"));
    setAccessibleName(QStringLiteral("桌子密码"));
    ApplyDialogColours(this);
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请输入此桌的密码："), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("passwordEdit"));
    edit_->setAccessibleName(QStringLiteral("此桌的密码"));
    edit_->setEchoMode(QLineEdit::Password);
    // The label names the edit, so focus moves to the edit by way of the label.
    label->setBuddy(edit_);
    column->addWidget(label);
    column->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAccessibleName(QStringLiteral("确定"));
    // OK is the default button, so Enter in the edit accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the edit, so typing goes straight into it.
    edit_->setFocus();
}

QString TablePasswordDialog::password() const { return edit_->text(); }

std::optional<QString> TablePasswordDialog::Ask(QWidget* parent) {
    TablePasswordDialog dialog(parent);
    // Any ending but Accepted, closing the window included, gives nullopt; an accepted empty entry
    // comes back as an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

}  // namespace hall::room

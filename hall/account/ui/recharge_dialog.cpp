#include "hall/account/ui/recharge_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/account/logic/account_texts.h"
#include "hall/account/ui/digit_box.h"

namespace hall::account {

RechargeDialog::RechargeDialog(AccountSession& session, QWidget* parent)
    : AccountDialogBase(parent), controller_(session, *this) {
    setWindowTitle(QString::fromUtf8(texts::kRechargeCaption));
    // Longer than a card's digits, so a wrong length reaches its own message.
    number_ = MakeDigitBox(20, this);
    password_ = MakeDigitBox(20, this);
    password_->setEchoMode(QLineEdit::Password);
    number_->setAccessibleName(QStringLiteral("卡号"));
    password_->setAccessibleName(QStringLiteral("密码"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("卡号："), number_);
    form->addRow(new QLabel(QString::fromUtf8(texts::kCardNumberNote), this));
    form->addRow(QStringLiteral("密码："), password_);
    form->addRow(new QLabel(QString::fromUtf8(texts::kCardPasswordNote), this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确  定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("取  消"), QDialogButtonBox::RejectRole);
    ok->setAccessibleName(QStringLiteral("确定"));
    cancel->setAccessibleName(QStringLiteral("取消"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { controller_.ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connectReplies(controller_);
    number_->setFocus();
}

void RechargeDialog::clearBoxes() {
    number_->clear();
    password_->clear();
}

}  // namespace hall::account

/*
 * Builds the card number and password digit boxes and routes OK to controller_.ok(). Unlike the
 * other two dialogs, it calls no open() on its controller, so nothing is sent until OK.
 */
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
    // The password echo mode keeps the digit validator and 20-character cap set by MakeDigitBox.
    password_->setEchoMode(QLineEdit::Password);
    number_->setAccessibleName(QStringLiteral("卡号"));
    password_->setAccessibleName(QStringLiteral("密码"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("卡号："), number_);
    form->addRow(new QLabel(QString::fromUtf8(texts::kCardNumberNote), this));
    form->addRow(QStringLiteral("密码："), password_);
    form->addRow(new QLabel(QString::fromUtf8(texts::kCardPasswordNote), this));
    QWidget* buttons = makeButtons(QStringLiteral("确  定"), [this] { controller_.ok(); });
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

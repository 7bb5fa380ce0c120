/*
 * Builds the personal info form: the account name, gender and portrait lists, the change-password
 * tick box with three password boxes, then OK/Cancel. OK and the tick box forward to controller_,
 * which reads the form back through the PersonalInfoView overrides and drives enabling, clearing
 * and focus through them. Replies are connected before controller_.open() runs.
 */
#include "hall/account/ui/personal_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/account/logic/account_texts.h"
#include "net/well_known_numbers.h"

namespace hall::account {

PersonalInfoDialog::PersonalInfoDialog(AccountSession& session, const QString& accountName,
                                       int32_t face, int gender, const QString& facesFolder,
                                       QWidget* parent)
    : AccountDialogBase(parent), controller_(session, *this) {
    setWindowTitle(QString::fromUtf8(texts::kInfoCaption));
    auto* name = new QLabel(accountName, this);
    gender_ = new QComboBox(this);
    gender_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    // Gender 1 selects index 0 ("男"); any other value selects index 1.
    gender_->setCurrentIndex(gender == 1 ? 0 : 1);
    gender_->setAccessibleName(QStringLiteral("性别"));
    portrait_ = new QComboBox(this);
    portrait_->setIconSize(QSize(32, 32));
    // Portraits are numbered 1 to net::kFaceCount and loaded from facesFolder/N.bmp, so an item's
    // index is its face number minus one.
    for (int i = 1; i <= net::kFaceCount; ++i)
        portrait_->addItem(QIcon(QStringLiteral("%1/%2.bmp").arg(facesFolder).arg(i)),
                           QString::number(i));
    // An invalid face falls back to index 0, which is portrait 1.
    portrait_->setCurrentIndex(net::IsValidFace(face) ? face - 1 : 0);
    portrait_->setAccessibleName(QStringLiteral("头像"));
    change_ = new QCheckBox(QString::fromUtf8(texts::kChangePassword), this);
    old_ = new QLineEdit(this);
    new_ = new QLineEdit(this);
    confirm_ = new QLineEdit(this);
    for (QLineEdit* box : {old_, new_, confirm_}) {
        box->setEchoMode(QLineEdit::Password);
        // Each password box takes at most 20 characters.
        box->setMaxLength(20);
    }
    old_->setAccessibleName(QStringLiteral("旧密码"));
    new_->setAccessibleName(QStringLiteral("新密码"));
    confirm_->setAccessibleName(QStringLiteral("确认新密码"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名："), name);
    form->addRow(QStringLiteral("性别："), gender_);
    form->addRow(QStringLiteral("头像："), portrait_);
    form->addRow(change_);
    form->addRow(QStringLiteral("旧密码："), old_);
    form->addRow(QStringLiteral("新密码："), new_);
    form->addRow(QStringLiteral("确认新密码："), confirm_);
    form->addRow(new QLabel(QString::fromUtf8(texts::kPasswordNote), this));
    QWidget* buttons = makeButtons(QStringLiteral("更  改"), [this] { controller_.ok(); });
    connect(change_, &QCheckBox::clicked, this, [this] { controller_.toggleChangePassword(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connectReplies(controller_);
    controller_.open();
    gender_->setFocus();
}

// kOld maps to old_ and kNew to new_; every other value maps to confirm_.
QLineEdit* PersonalInfoDialog::box_(Box box) const {
    return box == Box::kOld ? old_ : box == Box::kNew ? new_ : confirm_;
}

void PersonalInfoDialog::setPasswordBoxesEnabled(bool enabled) {
    for (QLineEdit* box : {old_, new_, confirm_}) box->setEnabled(enabled);
}

void PersonalInfoDialog::clearPasswordBoxes() {
    for (QLineEdit* box : {old_, new_, confirm_}) box->clear();
}

}  // namespace hall::account

/*
 * Builds the find-player dialog, where two radio buttons choose between a name box and a
 * user-number box, and only the selected box is enabled. Switching modes clears both boxes and
 * moves focus to the newly enabled one. Each user edit of the number box is checked with
 * FindNumberTextAccepted. OK with an empty box shows a compact notice through the hooks and keeps
 * the dialog open; otherwise it accepts, and the caller reads byNumber() and text() afterwards.
 */
#include "hall/room/ui/find_user_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "hall/room/logic/find_user.h"
#include "hall/room/logic/room_texts.h"
#include "hall/shell/ui/dialog_colours.h"

namespace hall::room {

// Made fresh on each call; okClicked and RoomPane::findUser differ only in the text they pass.
NoticeOptions FindUserNotice(const QString& text) {
    NoticeOptions notice;
    notice.text = text;
    notice.compact = true;
    notice.icon = 4;
    notice.countdownSeconds = 5;
    return notice;
}

FindUserDialog::FindUserDialog(NoticeHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("findUserDialog"));
    setWindowTitle(QStringLiteral("查找玩家"));
    setAccessibleName(QStringLiteral("查找玩家"));
    ApplyDialogColours(this);
    auto* grid = new QGridLayout(this);
    nameMode_ = new QRadioButton(QStringLiteral("用户名："), this);
    nameMode_->setObjectName(QStringLiteral("nameMode"));
    nameMode_->setAccessibleName(QStringLiteral("按用户名查找"));
    numberMode_ = new QRadioButton(QStringLiteral("用户ID："), this);
    numberMode_->setObjectName(QStringLiteral("numberMode"));
    numberMode_->setAccessibleName(QStringLiteral("按用户ID查找"));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setAccessibleName(QStringLiteral("用户名"));
    numberEdit_ = new QLineEdit(this);
    numberEdit_->setObjectName(QStringLiteral("numberEdit"));
    numberEdit_->setAccessibleName(QStringLiteral("用户ID"));
    // The cap applies to typing and pasting alike, before numberEdited sees the text.
    numberEdit_->setMaxLength(kFindNumberMaxLength);
    grid->addWidget(nameMode_, 0, 0);
    grid->addWidget(nameEdit_, 0, 1);
    grid->addWidget(numberMode_, 1, 0);
    grid->addWidget(numberEdit_, 1, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAccessibleName(QStringLiteral("确定"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // Name mode is set before the toggled connection exists, so modeChanged does not run during
    // construction; the number box is disabled by hand to match what modeChanged would do.
    nameMode_->setChecked(true);
    numberEdit_->setEnabled(false);
    // The two radio buttons share this dialog as parent and are auto-exclusive, so nameMode_
    // toggles on every switch in either direction and one connection covers both.
    connect(nameMode_, &QRadioButton::toggled, this, &FindUserDialog::modeChanged);
    // textEdited fires only for user edits, not for clear(), so clearing the box here does not
    // call numberEdited again.
    connect(numberEdit_, &QLineEdit::textEdited, this, &FindUserDialog::numberEdited);
    connect(ok, &QPushButton::clicked, this, &FindUserDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    nameEdit_->setFocus();
}

bool FindUserDialog::byNumber() const { return numberMode_->isChecked(); }

QString FindUserDialog::text() const {
    return byNumber() ? numberEdit_->text() : nameEdit_->text();
}

// Both boxes are emptied so text typed in the old mode never reaches text() under the new one.
void FindUserDialog::modeChanged() {
    nameEdit_->clear();
    numberEdit_->clear();
    nameEdit_->setEnabled(!byNumber());
    numberEdit_->setEnabled(byNumber());
    (byNumber() ? numberEdit_ : nameEdit_)->setFocus();
}

void FindUserDialog::numberEdited(const QString& text) {
    // The whole text is tested, not the last key; when it fails, the box is emptied rather than
    // trimmed, so typing "12a" leaves nothing.
    if (FindNumberTextAccepted(text)) return;
    numberEdit_->clear();
    numberEdit_->setFocus();
}

void FindUserDialog::okClicked() {
    // Only the selected mode's box counts. The notice's answer is ignored, the dialog stays open,
    // and focus returns to that box.
    if (text().isEmpty()) {
        NoticeDialog::Ask(this, FindUserNotice(texts::kEnterWhomToFind), hooks_);
        (byNumber() ? numberEdit_ : nameEdit_)->setFocus();
        return;
    }
    accept();
}

}  // namespace hall::room

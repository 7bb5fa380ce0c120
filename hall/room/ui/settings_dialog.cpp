/*
 * Settings dialog that also serves as the controller's SettingsView. The constructor builds four
 * groups and calls controller_.openSettings(this) last, once every widget exists, so the
 * controller can fill them through showSettings. Change sends form() to the controller without
 * closing; the dialog closes on cancel or when the controller calls closeSettings. The destructor
 * reports settingsClosed, which pairs with openSettings.
 */
#include "hall/room/ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "hall/room/logic/room_controller.h"
#include "hall/shell/ui/dialog_colours.h"

namespace hall::room {

namespace {

// Returns the same pointer, so creating and naming a widget fit in one expression.
template <class W>
W* Named(W* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

}  // namespace

SettingsDialog::SettingsDialog(RoomController& controller, QWidget* parent)
    : QDialog(parent), controller_(controller) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("设置"));
    setAccessibleName(QStringLiteral("设置"));
    ApplyDialogColours(this);
    auto* column = new QVBoxLayout(this);

    auto* table = new QGroupBox(QStringLiteral("同桌设置"), this);
    auto* tableColumn = new QVBoxLayout(table);
    sameAddress_ = Named(new QCheckBox(QStringLiteral("不与IP地址相同的用户同桌"), table),
                         "sameAddressBox", QStringLiteral("不与IP地址相同的用户同桌"));
    blackList_ = Named(new QCheckBox(QStringLiteral("不与黑名单里的用户同桌"), table),
                       "blackListBox", QStringLiteral("不与黑名单里的用户同桌"));
    friends_ = Named(new QCheckBox(QStringLiteral("我的好友不受IP限制"), table), "friendsBox",
                     QStringLiteral("我的好友不受IP限制"));
    tableColumn->addWidget(sameAddress_);
    tableColumn->addWidget(blackList_);
    tableColumn->addWidget(friends_);
    column->addWidget(table);

    auto* invite = new QGroupBox(QStringLiteral("邀请设置"), this);
    auto* inviteColumn = new QVBoxLayout(invite);
    // Button ids 0 to 2 equal the choice index; form() and showSettings read and set the choice
    // through these ids.
    invitations_ = new QButtonGroup(this);
    const QString choices[] = {QStringLiteral("接受所有玩家邀请"),
                               QStringLiteral("只接受好友玩家邀请"),
                               QStringLiteral("不接受任何玩家邀请")};
    // Nothing is checked until showSettings runs, so checkedId() can be -1 meanwhile.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(choices[i], invite);
        button->setObjectName(QStringLiteral("invitation%1").arg(i));
        button->setAccessibleName(choices[i]);
        invitations_->addButton(button, i);
        inviteColumn->addWidget(button);
    }
    column->addWidget(invite);

    auto* first = new QGroupBox(QStringLiteral("第一个坐下时桌子设置"), this);
    auto* firstRow = new QHBoxLayout(first);
    passwordBox_ = Named(new QCheckBox(QStringLiteral("桌子密码："), first), "passwordBox",
                         QStringLiteral("桌子密码"));
    password_ = Named(new QLineEdit(first), "passwordEdit", QStringLiteral("桌子密码内容"));
    firstRow->addWidget(passwordBox_);
    firstRow->addWidget(password_, 1);
    column->addWidget(first);

    auto* boss = new QGroupBox(QStringLiteral("老板键设置"), this);
    auto* bossRow = new QHBoxLayout(boss);
    auto* alt = new QLabel(QStringLiteral("ALT +"), boss);
    bossKey_ = Named(new QLineEdit(boss), "bossKeyEdit", QStringLiteral("老板键"));
    bossKey_->setMaxLength(kBossKeyMaxLength);
    alt->setBuddy(bossKey_);
    bossRow->addWidget(alt);
    bossRow->addWidget(bossKey_);
    bossRow->addStretch();
    column->addWidget(boss);

    auto* buttons = new QHBoxLayout;
    change_ = Named(new QPushButton(QStringLiteral("更  改"), this), "changeButton",
                    QStringLiteral("更改"));
    auto* cancel = Named(new QPushButton(QStringLiteral("取  消"), this), "cancelButton",
                         QStringLiteral("取消"));
    change_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(change_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // clicked fires only on user action, not on setChecked from showSettings, so loading stored
    // values never runs this check.
    connect(passwordBox_, &QCheckBox::clicked, this, &SettingsDialog::passwordBoxClicked);
    // The form is read when clicked, so it carries whatever the controls hold at that moment.
    connect(change_, &QPushButton::clicked, this, [this] { controller_.changeSettings(form()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must stay last: the controller may call back into showSettings, which touches every control.
    controller_.openSettings(this);
}

SettingsDialog::~SettingsDialog() { controller_.settingsClosed(); }

QRadioButton* SettingsDialog::invitationButton(int choice) const {
    return qobject_cast<QRadioButton*>(invitations_->button(choice));
}

SettingsForm SettingsDialog::form() const {
    SettingsForm f;
    f.refuseSameAddress = sameAddress_->isChecked();
    f.refuseBlackListed = blackList_->isChecked();
    f.friendsNotLimited = friends_->isChecked();
    f.passwordChecked = passwordBox_->isChecked();
    f.password = password_->text();
    // qMax turns -1 (no choice checked) into 0, the first choice.
    f.invitations = qMax(0, invitations_->checkedId());
    f.bossKey = bossKey_->text();
    return f;
}

void SettingsDialog::showSettings(const SettingsForm& f) {
    sameAddress_->setChecked(f.refuseSameAddress);
    blackList_->setChecked(f.refuseBlackListed);
    friends_->setChecked(f.friendsNotLimited);
    passwordBox_->setChecked(f.passwordChecked);
    password_->setText(f.password);
    // The password box is editable exactly when its check box is on.
    password_->setEnabled(f.passwordChecked);
    // qBound keeps the id in 0 to 2, so a stored 5 checks the last choice and -1 checks the first.
    if (QAbstractButton* b = invitations_->button(qBound(0, f.invitations, 2))) b->setChecked(true);
    bossKey_->setText(f.bossKey);
}

void SettingsDialog::passwordBoxClicked(bool checked) {
    // When the controller refuses, the check is undone and the password dropped. Unticking also
    // drops the password, and ticking keeps any text. The box's enabled state then follows the
    // check box either way.
    if (!controller_.mayTogglePassword()) {
        passwordBox_->setChecked(false);
        password_->clear();
    } else if (!checked) {
        password_->clear();
    }
    password_->setEnabled(passwordBox_->isChecked());
}

}  // namespace hall::room

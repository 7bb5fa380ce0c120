/*
 * Builds the bank page's three groups (transfer, safe box and recharge) and implements BankView
 * for BankController. Widgets only forward clicks and toggles to the controller. The controller
 * validates, asks through this page's dialogs and sends the request. Replies reach the controller
 * through the page's plumbing and come back as BankView calls that enable groups, clear boxes or
 * set captions. The radio buttons and the unlock checkbox are changed both by the user and by the
 * controller, so their setters guard against re-entering.
 */
#include "coffrex/bank/ui/bank_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/centre_pages.h"
#include "coffrex/app/ui/coffrex_style.h"
#include "coffrex/app/ui/web_window.h"
#include "coffrex/bank/ui/password_dialogs.h"
#include "platform/shell_open.h"

namespace coffrex::bank {
namespace {

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

QLineEdit* Box(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(name);
    return box;
}

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The packet callback calls controller_, and controller_ is built from plumbing_.sink(), so
// plumbing_ must be constructed before controller_. The page itself is passed in as the
// controller's BankView.
BankPage::BankPage(const PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      plumbing_(this, context.link, [this](const net::Packet& p) { controller_.HandlePacket(p); }),
      controller_(context.account, plumbing_.sink(), *this) {
    setAccessibleName(QStringLiteral("银行服务"));
    auto* layout = new QGridLayout(this);
    // The transfer group spans both rows of the left column; the safe box and recharge groups are
    // stacked on the right.
    layout->addWidget(buildTransferGroup(), 0, 0, 2, 1);
    layout->addWidget(buildSafeBoxGroup(), 0, 1);
    layout->addWidget(buildRechargeGroup(), 1, 1);
    // Until the server reports the two states, only the switches that start them are usable.
    SetTransferOpen(false, ReceiverKind::kUserName);
    SetSafeBoxActive(false);
}

QWidget* BankPage::buildTransferGroup() {
    auto* group = new QGroupBox(QStringLiteral("银子转帐"), this);
    auto* grid = new QGridLayout(group);
    openTransfer_ = Button(QStringLiteral("开通转帐"), group);
    closeTransfer_ = Button(QStringLiteral("关闭转帐"), group);
    changeTransfer_ = Button(QStringLiteral("修改转帐密码"), group);
    auto* switches = new QHBoxLayout;
    switches->addWidget(openTransfer_);
    switches->addWidget(closeTransfer_);
    switches->addWidget(changeTransfer_);
    grid->addLayout(switches, 0, 0, 1, 2);

    amount_ = Box(QStringLiteral("请输入要转出银子数："), group);
    MakeDigitsOnly(amount_, 0);
    grid->addWidget(Caption(QStringLiteral("请输入要转出银子数："), amount_, group), 1, 0);
    grid->addWidget(amount_, 1, 1);

    // Both radios have the group box as parent, so Qt's auto-exclusivity makes them a single
    // choice. Neither is checked until the controller calls SetReceiverKind.
    byNumber_ = new QRadioButton(QStringLiteral("用户ID："), group);
    byNumber_->setAccessibleName(QStringLiteral("按用户ID转帐"));
    receiverNumber_ = Box(QStringLiteral("转入的用户ID"), group);
    MakeDigitsOnly(receiverNumber_, 0);
    byName_ = new QRadioButton(QStringLiteral("用户名："), group);
    byName_->setAccessibleName(QStringLiteral("按用户名转帐"));
    receiverName_ = Box(QStringLiteral("转入的用户名"), group);
    grid->addWidget(byNumber_, 2, 0);
    grid->addWidget(receiverNumber_, 2, 1);
    grid->addWidget(byName_, 3, 0);
    grid->addWidget(receiverName_, 3, 1);

    transferPassword_ = Box(QStringLiteral("请输入您的转帐密码："), group);
    transferPassword_->setEchoMode(QLineEdit::Password);
    grid->addWidget(Caption(QStringLiteral("请输入您的转帐密码："), transferPassword_, group), 4,
                    0);
    grid->addWidget(transferPassword_, 4, 1);

    transfer_ = Button(QStringLiteral("点击转出银子"), group);
    details_ = Button(QStringLiteral("转帐银子接收"), group);
    auto* actions = new QHBoxLayout;
    actions->addWidget(transfer_);
    actions->addWidget(details_);
    grid->addLayout(actions, 5, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("1.转帐功能默认是关闭的，首次使用请先开通。"), group),
                    6, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("2.每笔转帐系统收取 10% 的手续费。"), group), 7, 0, 1,
                    2);
    auto* rules = Button(QStringLiteral("转帐说明"), group);
    rules->setFlat(true);
    auto* more = new QHBoxLayout;
    more->addWidget(new QLabel(QStringLiteral("3.更多转帐说明请查看："), group));
    more->addWidget(rules);
    more->addStretch();
    grid->addLayout(more, 8, 0, 1, 2);
    grid->setRowStretch(9, 1);

    connect(openTransfer_, &QPushButton::clicked, this, [this] { controller_.OpenTransfer(); });
    connect(closeTransfer_, &QPushButton::clicked, this, [this] { controller_.CloseTransfer(); });
    connect(changeTransfer_, &QPushButton::clicked, this,
            [this] { controller_.ChangeTransferPassword(); });
    // Only the radio that turns on reports, so each switch calls SetReceiverKind once rather than
    // once for each button.
    connect(byNumber_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller_.SetReceiverKind(ReceiverKind::kUserNumber);
    });
    connect(byName_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller_.SetReceiverKind(ReceiverKind::kUserName);
    });
    // The initializer follows TransferInput's field order: amount, kind, number, name, password.
    connect(transfer_, &QPushButton::clicked, this, [this] {
        controller_.Transfer({amount_->text(), controller_.receiverKind(), receiverNumber_->text(),
                              receiverName_->text(), transferPassword_->text()});
    });
    // exec() blocks until the modal window closes. The window lives on the stack and is destroyed
    // when the lambda returns. Its URL is built from the web base, the user name and the password.
    connect(details_, &QPushButton::clicked, this, [this] {
        WebWindow window(QStringLiteral("用户划帐明细"),
                         TransferDetailsUrl(context_.webBase, context_.account.userName(),
                                            context_.account.password()),
                         false, this);
        window.exec();
    });
    connect(rules, &QPushButton::clicked, this, [this] {
        // This page opens outside the app through ShellOpenUrl, while the details and
        // other-recharge pages use WebWindow.
        ShellOpenUrl(context_.webBase + QStringLiteral("/client/server_rule.aspx"));
    });
    return group;
}

QWidget* BankPage::buildSafeBoxGroup() {
    auto* group = new QGroupBox(QStringLiteral("保险箱存取"), this);
    auto* grid = new QGridLayout(group);
    activate_ = Button(QStringLiteral("激活保险箱"), group);
    changeSafe_ = Button(QStringLiteral("修改保险箱密码"), group);
    grid->addWidget(activate_, 0, 0);
    grid->addWidget(changeSafe_, 0, 1);
    deposit_ = new QRadioButton(QStringLiteral("存银子"), group);
    deposit_->setAccessibleName(QStringLiteral("存银子"));
    withdraw_ = new QRadioButton(QStringLiteral("取银子"), group);
    withdraw_->setAccessibleName(QStringLiteral("取银子"));
    grid->addWidget(deposit_, 1, 0);
    grid->addWidget(withdraw_, 1, 1);
    safeAmount_ = Box(QStringLiteral("存取的银子数"), group);
    MakeDigitsOnly(safeAmount_, 0);
    grid->addWidget(Caption(QStringLiteral("银子数："), safeAmount_, group), 2, 0);
    grid->addWidget(safeAmount_, 2, 1);
    safePassword_ = Box(QStringLiteral("保险箱密码："), group);
    safePassword_->setEchoMode(QLineEdit::Password);
    grid->addWidget(Caption(QStringLiteral("保险箱密码："), safePassword_, group), 3, 0);
    grid->addWidget(safePassword_, 3, 1);
    // The caption starts as deposit to match the controller's default; SetSafeBoxDirection renames
    // it on each change.
    safeAction_ = Button(QStringLiteral("存银子"), group);
    grid->addWidget(safeAction_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("提示：首次使用请先激活保险箱。"), group), 5, 0, 1,
                    2);

    connect(activate_, &QPushButton::clicked, this, [this] { controller_.ActivateSafeBox(); });
    connect(changeSafe_, &QPushButton::clicked, this,
            [this] { controller_.ChangeSafeBoxPassword(); });
    // As with the receiver radios, only the radio that turns on calls the controller.
    connect(deposit_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller_.SetSafeBoxDirection(SafeBoxDirection::kDeposit);
    });
    connect(withdraw_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller_.SetSafeBoxDirection(SafeBoxDirection::kWithdraw);
    });
    connect(safeAction_, &QPushButton::clicked, this,
            [this] { controller_.MoveSafeBoxSilver(safeAmount_->text(), safePassword_->text()); });
    return group;
}

QWidget* BankPage::buildRechargeGroup() {
    auto* group = new QGroupBox(QStringLiteral("银子充值"), this);
    auto* grid = new QGridLayout(group);
    creditedUser_ = Box(QStringLiteral("要充值的用户ID"), group);
    MakeDigitsOnly(creditedUser_, 0);
    // A checked box means unlocked; SetCreditedUserLocked keeps it the opposite of the lock.
    unlockUser_ = new QCheckBox(QStringLiteral("更改"), group);
    unlockUser_->setAccessibleName(QStringLiteral("更改"));
    grid->addWidget(Caption(QStringLiteral("用户ID："), creditedUser_, group), 0, 0);
    grid->addWidget(creditedUser_, 0, 1);
    grid->addWidget(unlockUser_, 0, 2);
    cardNumber_ = Box(QStringLiteral("充值卡号"), group);
    MakeDigitsOnly(cardNumber_, 0);
    grid->addWidget(Caption(QStringLiteral("充值卡号"), cardNumber_, group), 1, 0);
    grid->addWidget(cardNumber_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(卡号为12位数字)"), group), 1, 2);
    cardPassword_ = Box(QStringLiteral("充值卡密码"), group);
    MakeDigitsOnly(cardPassword_, 0);
    cardPassword_->setEchoMode(QLineEdit::Password);
    grid->addWidget(Caption(QStringLiteral("密  码："), cardPassword_, group), 2, 0);
    grid->addWidget(cardPassword_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(密码为6位数字)"), group), 2, 2);
    auto* recharge = Button(QStringLiteral("点击充值"), group);
    auto* others = Button(QStringLiteral("其它方式充值"), group);
    grid->addWidget(recharge, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("游戏中心更有其它更多充值方式"), group), 4, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("多种方式任您选，总有一款适合您。"), group), 5, 0, 1,
                    3);
    grid->addWidget(new QLabel(QStringLiteral("详细请点击："), group), 6, 0);
    grid->addWidget(others, 6, 1);

    // The toggled value is ignored and the controller flips its own flag. SetCreditedUserLocked
    // then sets the checkbox under a signal blocker, so this slot does not fire again and undo the
    // flip.
    connect(unlockUser_, &QCheckBox::toggled, this,
            [this] { controller_.ToggleCreditedUserLock(); });
    connect(recharge, &QPushButton::clicked, this, [this] {
        controller_.Recharge(creditedUser_->text(), cardNumber_->text(), cardPassword_->text());
    });
    connect(others, &QPushButton::clicked, this, [this] {
        // Unlike the details window, this one has the quit button.
        WebWindow window(QStringLiteral("游戏中心充值方式列表"),
                         context_.webBase + QStringLiteral("/client/server_money.aspx"), true,
                         this);
        window.exec();
    });
    return group;
}

// ---- BankView ----

void BankPage::ShowMessage(const QString& text) { ShowInfo(this, text); }
// Both the message and the question are shown with the page as parent.
bool BankPage::Ask(const QString& question) { return AskQuestion(this, question); }

// transferOpen_ stores the state for SetReceiverKind, which receives only the kind. For example,
// when closed only the open button is enabled; when open with kUserName, everything except the
// open button and the user-ID box is enabled.
void BankPage::SetTransferOpen(bool open, ReceiverKind kind) {
    transferOpen_ = open;
    openTransfer_->setEnabled(!open);
    // The radios' checked state is left as it is; only their enabled state follows the switch.
    for (QWidget* w :
         std::initializer_list<QWidget*>{closeTransfer_, changeTransfer_, transfer_, amount_,
                                         byNumber_, byName_, transferPassword_}) {
        w->setEnabled(open);
    }
    receiverNumber_->setEnabled(open && kind == ReceiverKind::kUserNumber);
    receiverName_->setEnabled(open && kind == ReceiverKind::kUserName);
}

void BankPage::SetReceiverKind(ReceiverKind kind) {
    // The isChecked guard stops a loop. Start calls SetReceiverKind(kUserName), which checks
    // byName_; toggled(true) calls controller_.SetReceiverKind, which comes back here. By then the
    // button is already checked, so nothing is emitted again.
    QRadioButton* chosen = kind == ReceiverKind::kUserNumber ? byNumber_ : byName_;
    if (!chosen->isChecked()) chosen->setChecked(true);
    // The receiver boxes depend on both the kind and the stored open state, so changing the kind
    // while transfers are closed keeps both boxes disabled.
    receiverNumber_->setEnabled(transferOpen_ && kind == ReceiverKind::kUserNumber);
    receiverName_->setEnabled(transferOpen_ && kind == ReceiverKind::kUserName);
}

void BankPage::ClearTransferInputs(ClearInputs which) {
    // The password is emptied in both cases; kAll also empties the amount and both receiver boxes.
    transferPassword_->clear();
    if (which == ClearInputs::kPassword) {
        transferPassword_->setFocus();
        return;
    }
    amount_->clear();
    receiverNumber_->clear();
    receiverName_->clear();
    amount_->setFocus();
}

void BankPage::SetSafeBoxActive(bool active) {
    // Like the transfer switch, the activate button is usable only while the safe box is inactive.
    activate_->setEnabled(!active);
    for (QWidget* w : std::initializer_list<QWidget*>{changeSafe_, deposit_, withdraw_, safeAmount_,
                                                      safePassword_, safeAction_}) {
        w->setEnabled(active);
    }
}

void BankPage::SetSafeBoxDirection(SafeBoxDirection direction) {
    QRadioButton* chosen = direction == SafeBoxDirection::kDeposit ? deposit_ : withdraw_;
    // The same guard as in SetReceiverKind stops the deposit and withdraw toggles from
    // re-entering.
    if (!chosen->isChecked()) chosen->setChecked(true);
    const QString caption = direction == SafeBoxDirection::kDeposit ? QStringLiteral("存银子")
                                                                    : QStringLiteral("取银子");
    safeAction_->setText(caption);
    // The button's visible text and accessible name both follow the direction.
    safeAction_->setAccessibleName(caption);
}

void BankPage::ClearSafeBoxInputs(ClearInputs which) {
    safePassword_->clear();
    if (which == ClearInputs::kPassword) {
        safePassword_->setFocus();
        return;
    }
    safeAmount_->clear();
    safeAmount_->setFocus();
}

void BankPage::SetCreditedUserLocked(bool locked, const QString& ownNumber) {
    // Locking makes the box read-only and shows the user's own number. Unlocking keeps the current
    // text as the starting point for editing.
    creditedUser_->setReadOnly(locked);
    if (locked) creditedUser_->setText(ownNumber);
    // Blocked so that setting the checkbox does not emit toggled and flip the controller's lock
    // again.
    const QSignalBlocker block(unlockUser_);
    unlockUser_->setChecked(!locked);
}

void BankPage::ClearRechargeCard() {
    cardNumber_->clear();
    cardPassword_->clear();
    cardNumber_->setFocus();
}

std::optional<QString> BankPage::RunSetPassword() {
    PasswordDialog dialog(PasswordDialog::Kind::kSet, this);
    // Each dialog lives on the stack; anything other than Accepted yields nothing, and the
    // controller then sends nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

std::optional<QString> BankPage::RunEnterPassword() {
    PasswordDialog dialog(PasswordDialog::Kind::kEnter, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

std::optional<std::pair<QString, QString>> BankPage::RunChangePassword() {
    PasswordDialog dialog(PasswordDialog::Kind::kChange, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Returned as old then new, the order in which the controller sends them as passwords A and B.
    return std::pair{dialog.oldPassword(), dialog.password()};
}

}  // namespace coffrex::bank

/*
 * Builds the registration form as a grid of labelled boxes with grey hints, and hands each button
 * and each edit of a digit box to a RegistrationController, which answers through the
 * RegistrationView methods. The controller is created once every widget exists, and its open()
 * runs at the end of the constructor. Escape and the title bar's close go to the controller's
 * cancel handling; the dialog itself closes through closeDialog. A busy cursor is held while an
 * exchange is waited for, and the destructor removes it.
 */
#include "hall/login/ui/registration_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/shell/ui/dialog_colours.h"
#include "hall/shell/ui/message_box.h"
#include "hall/shell/ui/notice_dialog.h"
#include "net/well_known_numbers.h"
#include "platform/shell_open.h"

namespace hall::login {

namespace {
// Portraits shown when the hall's pictures are missing: numbered entries, same positions.
constexpr int kFallbackPortraits = net::kFaceCount;
}  // namespace

RegistrationDialog::RegistrationDialog(LoginExchange& exchange, const LoginSession& session,
                                       const QString& webBase, const QVector<QPixmap>& faces,
                                       NoticeHooks notices, QWidget* parent)
    : QDialog(parent), notices_(std::move(notices)) {
    setObjectName(QStringLiteral("registrationDialog"));
    ApplyDialogColours(this);
    setWindowTitle(QStringLiteral("用户注册"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("请输入用户信息 带*为必填内容："), this));

    auto* grid = new QGridLayout;
    name_ = addEdit(grid, 0, QStringLiteral("* 用户名："),
                    QStringLiteral("提示：用户名为3-20位长；\n可使用汉字、英文小写(a-z)、\n"
                                   "大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)"),
                    QStringLiteral("name"));
    password_ = addEdit(grid, 1, QStringLiteral("* 密  码："),
                        QStringLiteral("密码为6-20长,不能是空格"), QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    confirmation_ = addEdit(grid, 2, QStringLiteral("* 确认密码："),
                            QStringLiteral("请再次输入登录密码"), QStringLiteral("confirmation"));
    confirmation_->setEchoMode(QLineEdit::Password);

    gender_ = new QComboBox(this);
    gender_->setObjectName(QStringLiteral("gender"));
    gender_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    grid->addWidget(new QLabel(QStringLiteral("性别："), this), 3, 0);
    grid->addWidget(gender_, 3, 1);

    email_ = addEdit(grid, 4, QStringLiteral("* 电子邮箱："),
                     QStringLiteral("请输入正确的邮箱地址(取回密码)"), QStringLiteral("email"));

    portrait_ = new QComboBox(this);
    portrait_->setObjectName(QStringLiteral("portrait"));
    portrait_->setIconSize(QSize(32, 32));
    // Without pictures the entries are the numbers 1 to the face count; with pictures there is one
    // entry per picture, numbered from 1. Either way entry i stands for portrait position i, which
    // form() reports as portraitIndex.
    if (faces.isEmpty()) {
        for (int i = 1; i <= kFallbackPortraits; ++i) portrait_->addItem(QString::number(i));
    } else {
        for (int i = 0; i < faces.size(); ++i)
            portrait_->addItem(QIcon(faces[i]), QString::number(i + 1));
    }
    grid->addWidget(new QLabel(QStringLiteral("个人形象："), this), 5, 0);
    grid->addWidget(portrait_, 5, 1);

    idCard_ = addEdit(grid, 6, QStringLiteral("* 身 份 证："),
                      QStringLiteral("请输入正确的证件号码(身份验证)"), QStringLiteral("idCard"));
    telephone_ = addEdit(grid, 7, QStringLiteral("* 电话号码："),
                         QStringLiteral("请输入正确的联系方式"), QStringLiteral("telephone"));
    referrer_ = addEdit(grid, 8, QStringLiteral("请输入推荐人用户ID："),
                        QStringLiteral("（推荐人将会有奖励沃！）"), QStringLiteral("referrer"));
    // At most six characters; the controller checks its digits on each edit.
    referrer_->setMaxLength(6);
    root->addLayout(grid);
    root->addWidget(new QLabel(
        QStringLiteral(
            "为了更好地保护您的帐号，设置密码时请不要过于简单，建议英文字母与数字结合。"),
        this));

    auto* buttons = new QHBoxLayout;
    auto* check = new QPushButton(QStringLiteral("检测用户名"), this);
    check->setObjectName(QStringLiteral("checkNameButton"));
    auto* ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("registerButton"));
    auto* cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* reward = new QPushButton(QStringLiteral("奖励说明"), this);
    reward->setObjectName(QStringLiteral("rewardButton"));
    for (QPushButton* b : {check, ok, cancel, reward}) {
        // With autoDefault off, a focused button does not take Enter, so Enter goes to the default
        // button instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    ok->setDefault(true);  // Enter in any box registers
    root->addLayout(buttons);

    // Created after all widgets, since open() at the end may set the title and focus through the
    // view.
    controller_ = std::make_unique<RegistrationController>(*this, exchange, session, webBase);
    connect(check, &QPushButton::clicked, this,
            [this] { controller_->checkNameClicked(name_->text()); });
    connect(ok, &QPushButton::clicked, this, [this] { controller_->registerClicked(form()); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_->cancelClicked(); });
    connect(reward, &QPushButton::clicked, this, [this] { controller_->rewardInfoClicked(); });
    // textEdited fires for typing only, so clearDigitsBox emptying the box does not come back as
    // an edit.
    connect(telephone_, &QLineEdit::textEdited, this,
            [this](const QString& t) { controller_->digitsEdited(DigitsBox::Telephone, t); });
    connect(referrer_, &QLineEdit::textEdited, this,
            [this](const QString& t) { controller_->digitsEdited(DigitsBox::Referrer, t); });
    controller_->open();
}

// Removes a busy cursor still set if the dialog ends during an exchange.
RegistrationDialog::~RegistrationDialog() { setBusy(false); }

void RegistrationDialog::setBusy(bool busy) {
    // Equal calls are ignored so each override cursor push gets exactly one restore.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Does not close by itself; the controller ends the dialog through closeDialog.
void RegistrationDialog::reject() {
    // Escape and the window's close button leave as "取  消" does, ending a wait in progress.
    controller_->cancelClicked();
}

// Each call fills one grid row: label in column 0, box in column 1, grey hint in column 2; the
// object name lets the box be found by name.
QLineEdit* RegistrationDialog::addEdit(QGridLayout* grid, int row, const QString& label,
                                       const QString& hint, const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* hintLabel = new QLabel(hint, this);
    hintLabel->setStyleSheet(QStringLiteral("color: #606060;"));
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(hintLabel, row, 2);
    return edit;
}

// Reads every box at click time; genderIndex and portraitIndex are combo positions, with 0 for the
// first entry.
RegistrationForm RegistrationDialog::form() const {
    RegistrationForm f;
    f.name = name_->text();
    f.password = password_->text();
    f.confirmation = confirmation_->text();
    f.genderIndex = gender_->currentIndex();
    f.email = email_->text();
    f.portraitIndex = portrait_->currentIndex();
    f.idCard = idCard_->text();
    f.telephone = telephone_->text();
    f.referrer = referrer_->text();
    return f;
}

void RegistrationDialog::setTitle(const QString& title) { setWindowTitle(title); }

void RegistrationDialog::showMessage(const QString& text, MessageIcon icon) {
    // Boxes carry the dialog's current title, which the controller can change with setTitle.
    ShowMessageBox(this, windowTitle(), text, icon);
}

void RegistrationDialog::showNotice(const QString& text, const QString& link) {
    NoticeOptions notice;
    notice.text = text;
    notice.link = link;
    // The hooks stored at construction decide how the notice is answered.
    NoticeDialog::Ask(this, notice, notices_);
}

void RegistrationDialog::clearPasswords() {
    password_->clear();
    confirmation_->clear();
}

void RegistrationDialog::focusName() { name_->setFocus(); }
void RegistrationDialog::focusPassword() { password_->setFocus(); }

void RegistrationDialog::clearDigitsBox(DigitsBox box) {
    QLineEdit* edit = box == DigitsBox::Telephone ? telephone_ : referrer_;
    // Emptied before taking the focus, so the user retypes the box from the start.
    edit->clear();
    edit->setFocus();
}

void RegistrationDialog::openUrl(const QString& url) { ShellOpenUrl(url); }

// Calls QDialog::reject directly, past the reject override, so the dialog closes here.
void RegistrationDialog::closeDialog() { QDialog::reject(); }

}  // namespace hall::login

/*
 * Builds the frameless login window and forwards each control's action to a LoginController, which
 * calls back through the LoginView methods to fill boxes, show messages and end the dialog. The
 * constructor paints the background, sets the rounded mask and builds the widgets before it
 * creates the controller and calls open(). Focus in the account, password and server boxes is
 * tracked so it can return there after a modal box. A left-button press on the dialog drags it,
 * and Escape goes to the controller instead of closing at once.
 */
#include "hall/login/ui/login_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "hall/login/ui/login_background.h"
#include "hall/login/ui/registration_dialog.h"
#include "hall/shell/ui/message_box.h"
#include "hall/shell/ui/notice_dialog.h"
#include "platform/shell_open.h"

namespace hall::login {

namespace {
// The one size is shared by setFixedSize, the painted background and the mask, so all three line
// up.
constexpr QSize kDialogSize(600, 420);

// A check box whose state only the controller changes (it may ask first).
class AskingCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // A click leaves the check state as it was; clicked() still fires, and the controller sets the
    // box through setLockMachine.
    void nextCheckState() override {}
};

// A label that reports clicks (the banner and the terms text).
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;

  protected:
    // Acts on release of the left button; a label with no handler set ignores clicks.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onClick) onClick();
    }
};
}  // namespace

LoginDialog::LoginDialog(LoginExchange& exchange, LoginSession& session, LoginSettings settings,
                         LoginServices services, const QVector<SavedLogin>& remembered,
                         LoginDialogOptions options, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      exchange_(exchange),
      session_(session),
      webBase_(settings.webBase),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("loginDialog"));
    setFixedSize(kDialogSize);
    background_ = PaintLoginBackground(kDialogSize);
    setMask(RoundedWindowMask(kDialogSize, 12));
    // The controller gets this dialog as its view and open() runs at once, so every control it can
    // touch must already exist.
    buildControls();
    controller_ = std::make_unique<LoginController>(*this, exchange, session, std::move(settings),
                                                    std::move(services), remembered);
    controller_->open();
}

// Pops the busy cursor if an exchange was still being waited for, so it does not outlive the
// dialog.
LoginDialog::~LoginDialog() { setBusy(false); }

namespace {
constexpr int kBannerWidth = 288;  // the left column's width
}  // namespace

void LoginDialog::buildControls() {
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    // Placed by hand in the top-right corner, on the painted title band above the layout's
    // 70-pixel top margin.
    close->setGeometry(kDialogSize.width() - 36, 8, 28, 28);
    close->setFocusPolicy(Qt::ClickFocus);
    close->setAccessibleName(QStringLiteral("关闭"));
    connect(close, &QToolButton::clicked, this, [this] { controller_->closeClicked(); });

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(16, 70, 20, 16);
    root->setSpacing(20);

    auto* left = new QVBoxLayout;
    auto* banner = new ClickLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setFixedHeight(70);
    banner->setAlignment(Qt::AlignCenter);
    banner->setCursor(Qt::PointingHandCursor);
    banner->onClick = [this] { controller_->bannerClicked(); };
    banner_ = banner;
    if (!options_.bannerFile.isEmpty()) {
        // A file that fails to load leaves the banner empty but still clickable.
        bannerMovie_ = new QMovie(options_.bannerFile, QByteArray(), this);
        if (bannerMovie_->isValid()) {
            // Fit the picture to the left column, whatever size the centre serves.
            bannerMovie_->jumpToFrame(0);
            const QSize frame = bannerMovie_->currentImage().size();
            // Only a frame wider than 288 is scaled, keeping its aspect inside 288 by 70: 576 by
            // 100 becomes 288 by 50, while a 200-wide frame keeps its own size.
            if (frame.width() > kBannerWidth) {
                bannerMovie_->setScaledSize(frame.scaled(kBannerWidth, 70, Qt::KeepAspectRatio));
            }
            banner_->setMovie(bannerMovie_);
            bannerMovie_->start();
        }
    }
    left->addWidget(banner_);
    // Stretch factor 1 gives the advertising area all the height the banner does not use.
    left->addWidget(buildAdvertising(), 1);
    root->addLayout(left, 1);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("account"));
    account_->setEditable(true);
    // NoInsert keeps the list as setAccounts filled it; pressing Enter does not add the typed
    // text.
    account_->setInsertPolicy(QComboBox::NoInsert);
    account_->setCompleter(nullptr);  // a typed account is sent as typed
    account_->setAccessibleName(QStringLiteral("用户名"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    server_ = new QComboBox(this);
    server_->setObjectName(QStringLiteral("server"));
    server_->setEditable(true);
    server_->setInsertPolicy(QComboBox::NoInsert);
    server_->setCompleter(nullptr);
    server_->setAccessibleName(QStringLiteral("服务器"));
    password_->setAccessibleName(QStringLiteral("密码"));
    grid->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    grid->addWidget(account_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("密  码："), this), 1, 0);
    grid->addWidget(password_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("服务器："), this), 2, 0);
    grid->addWidget(server_, 2, 1, 1, 2);

    remember_ = new QCheckBox(QStringLiteral("记住密码"), this);
    remember_->setObjectName(QStringLiteral("remember"));
    lock_ = new AskingCheckBox(QStringLiteral("锁定本机"), this);
    lock_->setObjectName(QStringLiteral("lock"));
    grid->addWidget(remember_, 3, 1);
    grid->addWidget(lock_, 3, 2);

    agreement_ = new QCheckBox(this);
    agreement_->setObjectName(QStringLiteral("agreement"));
    agreement_->setAccessibleName(QStringLiteral("同意服务条款"));
    auto* terms = new ClickLabel(QStringLiteral("<u>同意服务条款</u>"), this);
    terms->setCursor(Qt::PointingHandCursor);
    terms->onClick = [this] { controller_->agreementTextClicked(); };
    auto* agreementRow = new QHBoxLayout;
    agreementRow->addWidget(agreement_);
    agreementRow->addWidget(terms);
    agreementRow->addStretch();
    grid->addLayout(agreementRow, 4, 1);
    auto* byDefault = new QCheckBox(QStringLiteral("默认"), this);
    byDefault->setChecked(true);  // kept for its look; nothing reads it
    grid->addWidget(byDefault, 4, 2);

    loginButton_ = new QPushButton(QStringLiteral("登 录"), this);
    loginButton_->setObjectName(QStringLiteral("loginButton"));
    loginButton_->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("退 出"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    grid->addWidget(loginButton_, 5, 1);
    grid->addWidget(exit, 5, 2);

    auto* clear = new QPushButton(QStringLiteral("清除记录"), this);
    clear->setObjectName(QStringLiteral("clearButton"));
    auto* apply = new QPushButton(QStringLiteral("申请帐号"), this);
    apply->setObjectName(QStringLiteral("registerButton"));
    auto* recover = new QPushButton(QStringLiteral("找回密码"), this);
    recover->setObjectName(QStringLiteral("recoverButton"));
    auto* smallButtons = new QHBoxLayout;
    smallButtons->addWidget(clear);
    smallButtons->addWidget(apply);
    smallButtons->addWidget(recover);
    grid->addLayout(smallButtons, 6, 0, 1, 3);

    auto* note =
        new QLabel(QStringLiteral("注：为了保护您的帐户安全，建议使用锁定本机功能！"), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b03020;"));
    grid->addWidget(note, 7, 0, 1, 3);
    grid->setRowStretch(8, 1);
    root->addLayout(grid, 1);

    // Tab runs account, password, server, login button, exit.
    setTabOrder(account_, password_);
    setTabOrder(password_, server_);
    setTabOrder(server_, loginButton_);
    setTabOrder(loginButton_, exit);
    // The filter records which of these three boxes last gained focus, for restoreFocus.
    for (QWidget* box : {static_cast<QWidget*>(account_), static_cast<QWidget*>(password_),
                         static_cast<QWidget*>(server_)})
        box->installEventFilter(this);

    connect(account_, &QComboBox::activated, this,
            [this](int index) { controller_->accountSelected(index); });
    // textEdited fires only for typing, not for setEditText, so the controller's own changes do
    // not come back as edits.
    connect(account_->lineEdit(), &QLineEdit::textEdited, this,
            [this] { controller_->accountEdited(); });
    connect(password_, &QLineEdit::textEdited, this, [this] { controller_->passwordEdited(); });
    // The controller decides the lock box; undo Qt's own toggle and let it answer.
    connect(lock_, &QCheckBox::clicked, this, [this] { controller_->lockClicked(); });
    connect(loginButton_, &QPushButton::clicked, this, [this] {
        controller_->login(form());
        // After login() returns, focus goes back to the last box used, in case a message box or
        // notice took it.
        restoreFocus();
    });
    connect(exit, &QPushButton::clicked, this, [this] { controller_->exitClicked(); });
    connect(clear, &QPushButton::clicked, this,
            [this] { controller_->clearRecord(account_->currentText()); });
    connect(apply, &QPushButton::clicked, this,
            [this] { controller_->registerClicked(server_->currentText()); });
    connect(recover, &QPushButton::clicked, this, [this] { controller_->forgotPasswordClicked(); });
}

QWidget* LoginDialog::buildAdvertising() {
    // With webView off no browser is created; a framed label with the same object name holds its
    // place.
    if (options_.webView) {
        auto* view = new QWebEngineView(this);
        view->setObjectName(QStringLiteral("advertising"));
        view->setUrl(QUrl(webBase_ + QStringLiteral("/client/client_gg.aspx")));
        view->setFocusPolicy(Qt::ClickFocus);
        return view;
    }
    auto* frame = new QLabel(this);  // the page's place, left empty
    frame->setObjectName(QStringLiteral("advertising"));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Snapshots the boxes the controller needs into one LoginForm at the moment of the click.
LoginForm LoginDialog::form() const {
    LoginForm f;
    f.accountText = account_->currentText();
    f.passwordText = password_->text();
    f.serverText = server_->currentText();
    f.agreement = agreement_->isChecked();
    f.rememberPassword = remember_->isChecked();
    return f;
}

void LoginDialog::setTitle(const QString& title) { setWindowTitle(title); }

void LoginDialog::setAccounts(const QStringList& names, int selected) {
    account_->clear();
    account_->addItems(names);
    account_->setCurrentIndex(selected);
    // A negative index chooses no entry; the edit text is then emptied so the box shows nothing.
    if (selected < 0) account_->setEditText(QString());
}

void LoginDialog::setServers(const QStringList& names, int selected) {
    server_->clear();
    server_->addItems(names);
    server_->setCurrentIndex(selected);
}

void LoginDialog::setPasswordText(const QString& text) { password_->setText(text); }
void LoginDialog::setAccountText(const QString& name) { account_->setEditText(name); }

void LoginDialog::focusAccount() {
    // Recorded here as well as by the filter, since setFocus may not produce a FocusIn event, for
    // instance before the dialog is shown.
    lastBox_ = account_;
    account_->setFocus();
}

void LoginDialog::focusPassword() {
    lastBox_ = password_;
    password_->setFocus();
}

void LoginDialog::setBusy(bool busy) {
    // The override cursor is a stack where each set needs one restore, so a repeated call with the
    // same value is ignored to keep them paired.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the three boxes this dialog installed itself on reach this filter, which makes the cast
    // hold; the event is still passed on.
    if (event->type() == QEvent::FocusIn) lastBox_ = static_cast<QWidget*>(watched);
    return QDialog::eventFilter(watched, event);
}

void LoginDialog::restoreFocus() {
    // Does nothing while hidden or before any box has been focused.
    if (lastBox_ && isVisible()) lastBox_->setFocus();
}
void LoginDialog::setRememberPassword(bool on) { remember_->setChecked(on); }
void LoginDialog::setLockMachine(bool on) { lock_->setChecked(on); }
void LoginDialog::setAgreement(bool on) { agreement_->setChecked(on); }

void LoginDialog::showMessage(const QString& text, MessageIcon icon) {
    // Message boxes take the dialog's current title, as set through setTitle.
    ShowMessageBox(this, windowTitle(), text, icon);
    restoreFocus();
}

bool LoginDialog::askYesNo(const QString& text) {
    const bool yes = AskYesNo(this, windowTitle(), text);
    restoreFocus();
    return yes;
}

void LoginDialog::showNotice(const QString& text, const QString& link) {
    NoticeOptions notice;
    notice.text = text;
    notice.link = link;
    // options_.notices decides how the notice is answered; focus then returns to the last box.
    NoticeDialog::Ask(this, notice, options_.notices);
    restoreFocus();
}

void LoginDialog::openUrl(const QString& url) { ShellOpenUrl(url); }

QString LoginDialog::runRegistration() {
    // Runs the registration dialog modally over this one with the same exchange and session, then
    // hands the name it reports back to the caller.
    RegistrationDialog dialog(exchange_, session_, webBase_, options_.faces, options_.notices,
                              this);
    dialog.exec();
    return dialog.registeredName();
}

// Both use QDialog's own accept and reject, passing by the reject override below.
void LoginDialog::acceptLogin() { QDialog::accept(); }
void LoginDialog::cancelLogin() { QDialog::reject(); }

// Escape reaches the controller's exit handling instead of closing at once; the dialog ends when
// the controller calls cancelLogin or acceptLogin.
void LoginDialog::reject() { controller_->exitClicked(); }

void LoginDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background was painted once at the fixed size, so each paint is a single copy.
    p.drawPixmap(0, 0, background_);
}

void LoginDialog::mousePressEvent(QMouseEvent* event) {
    // Other buttons keep the default handling and start no drag.
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    dragging_ = true;
    // Keeps the cursor's offset from the window's top-left corner so the window follows the cursor
    // without jumping.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void LoginDialog::mouseMoveEvent(QMouseEvent* event) {
    // Moves only while a drag is on and the left button is still down.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void LoginDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void LoginDialog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* remove = menu.addAction(QStringLiteral("删除"));
    // The menu has one entry; choosing it asks the controller to delete the cached lists, and
    // dismissing the menu does nothing.
    if (menu.exec(event->globalPos()) == remove) controller_->deleteCachedListsClicked();
}

}  // namespace hall::login

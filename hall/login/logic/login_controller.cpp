/*
 * Drives the login dialog through the LoginView interface. It keeps the remembered logins newest
 * first and fills the form from them, checks the form when the login button is pressed, picks the
 * server and runs one blocking exchange through RunSyncExchange. The reply comes back through the
 * slot-0 handler that login() claims. handleLoginReply then clears awaitingReply_, copies values
 * into the shared LoginSession and either ends the dialog with acceptLogin or shows the refusal.
 * After the exchange returns, login() reads busy_, abandoned_ and awaitingReply_ to decide whether
 * a failure text is still due. open() fills the lists first; acceptedLogin and
 * rememberedInFileOrder are read after the dialog ends.
 */
#include "hall/login/logic/login_controller.h"

#include <algorithm>

#include "hall/login/logic/login_reply.h"
#include "hall/login/logic/text_number.h"
#include "hall/shell/logic/dir_config.h"
#include "hall/shell/logic/hall_title.h"
#include "net/messages.h"
#include "net/messages/login.h"
#include "net/well_known_numbers.h"
#include "platform/gbk_text.h"

namespace hall::login {

namespace {
const QString kNeedAccount = QStringLiteral("请填写正确的用户号码!");
const QString kNeedPassword = QStringLiteral("密码不能为空!请正确填写!");
const QString kNeedAgreement = QStringLiteral("登录游戏大厅，请同意服务条款!");
const QString kBadServer = QStringLiteral("请选择正确的服务器!");
const QString kConnectFailed = QStringLiteral("连接服务器失败，请稍候再试!");
const QString kReplyFailed = QStringLiteral("登录服务器失败，请稍候再试!");
const QString kAskClear = QStringLiteral("确定想清除此号码吗？");
const QString kLockFailed = QStringLiteral("锁定本机失败！");
const QString kAskLock = QStringLiteral(
    "锁定本机后，此用户将不能在别的机器登录，\n\r\n\r\n\r       您确定要锁定本机吗？");
}  // namespace

LoginController::LoginController(LoginView& view, LoginExchange& exchange, LoginSession& session,
                                 LoginSettings settings, LoginServices services,
                                 const QVector<SavedLogin>& remembered)
    : view_(view),
      exchange_(exchange),
      session_(session),
      settings_(std::move(settings)),
      services_(std::move(services)),
      remembered_(remembered) {
    // The list arrives in file order (newest last) and is reversed so index 0 is the newest login.
    // For example, A,B,C becomes C,B,A, and open() selects C. rememberedInFileOrder reverses it
    // back.
    std::reverse(remembered_.begin(), remembered_.end());
}

LoginController::~LoginController() { exchange_.releaseSlotZero(this); }

void LoginController::open() {
    view_.setTitle(HallTitle());
    // These defaults make login() send the typed text unless loadRemembered later puts a
    // remembered password in place.
    passwordTyped_ = true;
    useRemembered_ = false;
    view_.setAccounts(accountNames(), remembered_.isEmpty() ? -1 : 0);
    if (!remembered_.isEmpty()) {
        const SavedLogin& first = remembered_.first();
        // Only the newest entry is loaded, and only when its password was remembered; its lock
        // setting is taken either way.
        if (first.rememberPassword) loadRemembered(0);
        lock_ = first.lockMachine;
        view_.setLockMachine(lock_);
    }
    QStringList names;
    for (const DirServer& s : settings_.servers) names << s.name;
    view_.setServers(names, names.isEmpty() ? -1 : 0);
    view_.setAgreement(true);
    // A remembered account is filled in: the user goes on with its password.
    if (remembered_.isEmpty())
        view_.focusAccount();
    else
        view_.focusPassword();
    // startCompanion is optional; when it is unset, nothing is started.
    if (services_.startCompanion) services_.startCompanion();
}

void LoginController::accountSelected(int index) {
    // An index outside the list, such as -1 from an empty box, is ignored.
    if (index < 0 || index >= remembered_.size()) return;
    loadRemembered(index);
}

// A remembered password is never put in the box: the box shows the placeholder and passwordTyped_
// is set false. login() then sends rememberedPassword_ until passwordEdited marks the box as typed
// in.
void LoginController::loadRemembered(int index) {
    const SavedLogin& entry = remembered_.at(index);
    if (entry.rememberPassword) {
        rememberPassword_ = true;
        view_.setRememberPassword(true);
        view_.setPasswordText(kPasswordPlaceholder);
        useRemembered_ = true;
        rememberedPassword_ = entry.password;
        passwordTyped_ = false;
    } else {
        rememberPassword_ = false;
        view_.setRememberPassword(false);
        view_.setPasswordText(QString());
        useRemembered_ = false;
    }
    lock_ = entry.lockMachine;
    view_.setLockMachine(lock_);
}

// Any change to the account text drops a loaded remembered password, so it cannot be sent with a
// different account.
void LoginController::accountEdited() {
    view_.setPasswordText(QString());
    rememberPassword_ = false;
    view_.setRememberPassword(false);
    useRemembered_ = false;
}

void LoginController::passwordEdited() { passwordTyped_ = true; }

void LoginController::clearRecord(const QString& accountText) {
    // The list is not changed while an exchange is waited for.
    if (busy_) return;
    const QString account = accountText.trimmed();
    if (account.isEmpty()) {
        view_.showMessage(kNeedAccount, MessageIcon::Warning);
        return;
    }
    if (!view_.askYesNo(kAskClear)) return;
    // Only the first entry whose name equals the trimmed text is removed. A name that is not in
    // the list still leads to the rewrite and the reload below.
    const auto it = std::find_if(remembered_.begin(), remembered_.end(),
                                 [&](const SavedLogin& s) { return s.accountName == account; });
    if (it != remembered_.end()) remembered_.erase(it);
    view_.setAccounts(accountNames(), remembered_.isEmpty() ? -1 : 0);
    // rewriteLogins receives the list newest first, as kept here.
    if (services_.rewriteLogins) services_.rewriteLogins(remembered_);
    if (remembered_.isEmpty()) {
        // Nothing left to load: show a clean form rather than the deleted login's password.
        accountEdited();
        lock_ = false;
        view_.setLockMachine(false);
    } else {
        // The newest remaining login is loaded, which matches the selection of index 0 made just
        // above.
        loadRemembered(0);
    }
}

// Turning the lock off needs no confirmation. Turning it on needs at least one adapter address and
// a yes. The box is reset to lock_ in every case, so a refused or failed lock shows unchecked.
void LoginController::lockClicked() {
    if (lock_) {
        lock_ = false;
    } else {
        const QStringList adapters =
            services_.adapterAddresses ? services_.adapterAddresses() : QStringList();
        if (adapters.isEmpty()) {
            view_.showMessage(kLockFailed, MessageIcon::Warning);
        } else if (view_.askYesNo(kAskLock)) {
            lock_ = true;
        }
    }
    view_.setLockMachine(lock_);
}

bool LoginController::chooseServer(const QString& serverText) {
    const QString name = serverText.trimmed();
    // The defaults are written before the lookup, so a failed choice leaves the default server and
    // ports rather than those of an earlier choice.
    session_.serverAddress = settings_.defaultLoginServer;
    session_.gamePort = net::kDefaultGamePort;
    session_.chatPort = net::kDefaultChatPort;
    const auto it = std::find_if(settings_.servers.begin(), settings_.servers.end(),
                                 [&](const DirServer& s) { return s.name == name; });
    if (it == settings_.servers.end()) {
        view_.showMessage(kBadServer, MessageIcon::Warning);
        return false;
    }
    session_.server = *it;
    session_.serverAddress = it->ip;
    session_.serverAddressValue = Ipv4Value(it->ip);
    session_.gamePort = ::LeadingInt(it->port);
    session_.chatPort = ::LeadingInt(it->chatport);
    return true;
}

void LoginController::login(const LoginForm& form) {
    if (busy_) return;  // a second press while the exchange is waited for
    // This makes handlePacket the slot-0 receiver, so a reply dispatched inside RunSyncExchange
    // reaches handleLoginReply. The destructor releases the slot with the same owner pointer.
    exchange_.claimSlotZero(this, [this](const net::Packet& p) { handlePacket(p); });
    const QString account = form.accountText.trimmed();
    if (account.isEmpty()) {
        view_.showMessage(kNeedAccount, MessageIcon::Warning);
        return;
    }
    // The remembered password is used only when one was loaded and the box has not been typed in
    // since. For example, right after loadRemembered the box shows the placeholder and
    // passwordTyped_ is false, so rememberedPassword_ is sent.
    const QString password =
        (passwordTyped_ || !useRemembered_) ? form.passwordText : rememberedPassword_;
    if (password.isEmpty()) {
        view_.showMessage(kNeedPassword, MessageIcon::Warning);
        return;
    }
    if (!form.agreement) {
        view_.showMessage(kNeedAgreement, MessageIcon::Warning);
        return;
    }
    if (!chooseServer(form.serverText)) return;
    session_.accountName = account;
    session_.password = password;
    rememberPassword_ = form.rememberPassword;

    // The adapter addresses go with every request, not only when locking, and are kept for
    // lastMachineAddresses.
    machineAddresses_ = services_.adapterAddresses ? services_.adapterAddresses() : QStringList();
    net::login::Request values;
    values.userNumber = session_.userNumber;
    values.clientKind = uint8_t(session_.clientKind);
    values.accountName = ToGbk(account);
    values.password = ToGbk(password);
    values.lockToMachine = lock_;
    for (const QString& a : machineAddresses_) values.machineAddresses.push_back(a.toStdString());
    net::LoginRequest request = net::login::ToLayout(values);  // route slot 0
    // Clearing loggedIn lets handleLoginReply act on the first reply of this attempt and treat any
    // later one as late.
    session_.loggedIn = false;

    // The flags are set before the exchange because the view keeps running during the wait.
    // closeClicked and exitClicked read busy_, and handleLoginReply clears awaitingReply_ from
    // inside dispatch.
    busy_ = true;
    abandoned_ = false;
    awaitingReply_ = true;
    view_.setBusy(true);
    const ExchangeResult result =
        RunSyncExchange(exchange_, request, session_.serverAddress.toStdString(), session_.gamePort,
                        [this] { view_.setTitle(HallTitleBusy(QStringLiteral("登录中..."))); });
    busy_ = false;
    view_.setBusy(false);
    // abandonExchange set abandoned_ and the wait already closed the socket, so nothing is shown.
    if (abandoned_) return;  // the user left; nothing more to say
    if (result == ExchangeResult::ConnectFailed) {
        view_.showMessage(kConnectFailed, MessageIcon::Warning);
    } else if (result == ExchangeResult::ReplyFailed || awaitingReply_) {
        // No reply, or one that is not a login reply we can read: the attempt ends here.
        awaitingReply_ = false;
        // On ReplyFailed, RunSyncExchange has already closed the socket. A dispatched frame that
        // left awaitingReply_ set, being of another type or unreadable, still has the socket open,
        // so it is closed here.
        if (result == ExchangeResult::Dispatched) exchange_.closeGame();  // else already closed
        view_.setTitle(HallTitle());
        view_.showMessage(kReplyFailed, MessageIcon::Warning);
    }
}

void LoginController::handlePacket(const net::Packet& packet) {
    // Any other packet type is ignored, which leaves awaitingReply_ set so that login() reports a
    // failure.
    if (packet.type == net::msg::kLoginReply) handleLoginReply(packet);
}

void LoginController::handleLoginReply(const net::Packet& packet) {
    const auto reply = net::login::ReadReply(packet);
    // A reply that does not unpack is treated like a missing one.
    if (!reply) return;
    awaitingReply_ = false;
    // Service values are taken before the loggedIn check, so even a late or repeated reply updates
    // them.
    TakeServiceValues(*reply, session_);
    if (session_.loggedIn) return;  // a late or repeated reply
    view_.setTitle(HallTitle());
    // loggedIn is set for a refusal too; it marks this attempt's reply as handled until login()
    // clears it again.
    session_.loggedIn = true;
    const int result = reply->result;
    if (!net::login::IsAccepted(result)) {
        const auto [message, address] = SplitNotice(FromGbk(reply->notice));
        // A refusal without a text still has to tell the user something.
        view_.showNotice(message.trimmed().isEmpty() ? kReplyFailed : message, address);
        // After a refusal the socket is closed and focus returns to the password for another try;
        // the dialog stays open.
        exchange_.closeGame();
        view_.focusPassword();
        return;
    }
    // This result still logs in, after the notice is shown without a link.
    if (result == net::login::kAcceptedWithNotice)
        view_.showNotice(FromGbk(reply->notice), QString());
    TakeAcceptedValues(*reply, session_);
    view_.acceptLogin();
}

void LoginController::registerClicked(const QString& serverText) {
    // The registration dialog uses the session's server address and port, so a valid server choice
    // must be made first. A bad choice has already shown its message.
    if (busy_ || !chooseServer(serverText)) return;
    const QString registered = view_.runRegistration();
    if (registered.isEmpty()) return;
    // The new account is the one the user logs in with next.
    view_.setAccountText(registered);
    accountEdited();
    view_.focusPassword();
}

void LoginController::forgotPasswordClicked() {
    view_.openUrl(settings_.webBase + QStringLiteral("/GetPass.aspx"));
}

void LoginController::agreementTextClicked() {
    view_.openUrl(settings_.webBase + QStringLiteral("/gservie.html"));
}

void LoginController::bannerClicked() {
    if (!settings_.bannerLink.isEmpty()) view_.openUrl(settings_.bannerLink);
}

void LoginController::closeClicked() {
    // Unlike exitClicked, this also closes the game socket when no exchange is in progress.
    abandonExchange();
    exchange_.closeGame();
    view_.cancelLogin();
}

void LoginController::exitClicked() {
    abandonExchange();
    view_.cancelLogin();
}

void LoginController::abandonExchange() {
    // This only acts while login() is inside RunSyncExchange. abandonWait ends that wait, and
    // abandoned_ keeps login() silent afterwards.
    if (!busy_) return;
    abandoned_ = true;
    exchange_.abandonWait();
}

void LoginController::deleteCachedListsClicked() {
    // An unset service counts as nothing deleted.
    const bool deleted = services_.deleteCachedGameLists && services_.deleteCachedGameLists();
    view_.showMessage(deleted ? QStringLiteral("请重新登录游戏大厅！")
                              : QStringLiteral("请确认大厅安装路径是否正确！"),
                      MessageIcon::Information);
}

SavedLogin LoginController::acceptedLogin() const {
    SavedLogin s;
    s.accountName = session_.accountName;
    s.rememberPassword = rememberPassword_;
    // The password is saved only when the remember box was on at the login press.
    s.password = rememberPassword_ ? session_.password : QString();
    s.lockMachine = lock_;
    return s;
}

QVector<SavedLogin> LoginController::rememberedInFileOrder() const {
    // This returns a copy in file order (newest last); the dialog's own list stays newest first.
    QVector<SavedLogin> out = remembered_;
    std::reverse(out.begin(), out.end());
    return out;
}

QStringList LoginController::accountNames() const {
    QStringList names;
    for (const SavedLogin& s : remembered_) names << s.accountName;
    return names;
}

}  // namespace hall::login

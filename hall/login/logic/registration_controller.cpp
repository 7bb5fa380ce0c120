/*
 * Runs the registration dialog. It checks the name, password and contact fields locally, then
 * sends either a name check or a registration through the same blocking RunSyncExchange that login
 * uses, to the server already chosen in the session. open() must claim route slot 0 before any
 * request, because replies reach handlePacket only through that claim; the destructor releases it.
 * After the exchange, run() reads busy_, abandoned_ and awaitingReply_ to decide whether a failure
 * message is still due, while handlePacket clears awaitingReply_ for a readable reply.
 */
#include "hall/login/logic/registration_controller.h"

#include "hall/login/logic/registration_rules.h"
#include "hall/shell/logic/hall_title.h"
#include "net/messages.h"
#include "net/messages/registration.h"
#include "net/rules/registration_rules.h"
#include "platform/gbk_text.h"

namespace hall::login {

namespace {
const QString kNameEmpty = QStringLiteral("用户名不能为空!");
const QString kNameLength = QStringLiteral("用户名长度不对!");
const QString kNameBytes = QStringLiteral(
    "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!");
const QString kPasswordShort = QStringLiteral("密码必须大于6位或密码不能为空,请输入密码!");
const QString kPasswordMismatch = QStringLiteral("两次输入的密码不相同，请重新输入!");
const QString kPasswordIsName = QStringLiteral("密码不能与用户名相同，请重新输入!");
const QString kBadEmail = QStringLiteral("对不起，电子邮箱有误，请重新输入！");
const QString kBadIdCard = QStringLiteral("对不起，身份证号码有误，请重新输入！");
const QString kBadTelephone = QStringLiteral("对不起，电话号码有误，请重新输入！");
const QString kBadReferrer = QStringLiteral("推荐人用户ID有误，请重新输入！");
const QString kConnectFailed = QStringLiteral("连接服务器失败，请稍候再试!");
const QString kReplyFailed = QStringLiteral("登录服务器失败，请稍候再试!");
}  // namespace

RegistrationController::RegistrationController(RegistrationView& view, LoginExchange& exchange,
                                               const LoginSession& session, QString webBase)
    : view_(view), exchange_(exchange), session_(session), webBase_(std::move(webBase)) {}

RegistrationController::~RegistrationController() { exchange_.releaseSlotZero(this); }

void RegistrationController::open() {
    exchange_.claimSlotZero(this, [this](const net::Packet& p) { handlePacket(p); });
}

void RegistrationController::digitsEdited(DigitsBox box, const QString& text) {
    // A box that holds anything but digits is emptied whole, not trimmed back.
    if (!IsDigitsOnly(text)) view_.clearDigitsBox(box);
}

bool RegistrationController::nameLengthOk(const QString& name) {
    // The length is checked on the GBK-encoded name, the form in which it is sent.
    const net::rules::NameProblem problem = net::rules::CheckNameLength(ToGbk(name));
    if (problem == net::rules::NameProblem::kNone) return true;
    view_.showMessage(problem == net::rules::NameProblem::kEmpty ? kNameEmpty : kNameLength,
                      MessageIcon::Warning);
    view_.clearPasswords();
    return false;
}

bool RegistrationController::nameBytesOk(const QString& name) {
    // A byte failure moves focus to the name box, whereas a length failure clears the passwords.
    if (!net::rules::HasForbiddenByte(ToGbk(name))) return true;
    view_.showMessage(kNameBytes, MessageIcon::Warning);
    view_.focusName();
    return false;
}

void RegistrationController::checkNameClicked(const QString& nameText) {
    if (busy_) return;  // a second press while the exchange is waited for
    const QString name = nameText.trimmed();
    // A name check needs both the length and byte rules. Registration checks the bytes only after
    // the password and contact fields, so its messages come in that order.
    if (!nameLengthOk(name) || !nameBytesOk(name)) return;
    net::CheckNameRequest request =
        net::registration::ToLayout(net::registration::CheckName{session_.userNumber, ToGbk(name)});
    run(request, HallTitleBusy(QStringLiteral("正在检测用户名...")));  // route slot 0
}

void RegistrationController::registerClicked(const RegistrationForm& form) {
    if (busy_) return;
    const QString name = form.name.trimmed();
    if (!nameLengthOk(name)) return;

    // The password is compared untrimmed with the trimmed confirmation.
    const QString& password = form.password;  // a password keeps its blanks
    QString passwordProblem;
    // Only the first failing check is reported, in this order: length, then match with the
    // confirmation, then equality with the name.
    if (!net::rules::PasswordLongEnough(ToGbk(password)))
        passwordProblem = kPasswordShort;
    else if (password != form.confirmation.trimmed())
        passwordProblem = kPasswordMismatch;
    else if (password == name)
        passwordProblem = kPasswordIsName;
    if (!passwordProblem.isEmpty()) {
        view_.showMessage(passwordProblem, MessageIcon::Warning);
        view_.clearPasswords();
        view_.focusPassword();
        return;
    }

    using net::rules::ContactProblem;
    const ContactProblem problem = net::rules::CheckContactFields(
        ToGbk(form.email), ToGbk(form.idCard), ToGbk(form.telephone), ToGbk(form.referrer));
    if (problem != ContactProblem::kNone) {
        // Any problem other than email, ID card or telephone is shown as the referrer text.
        const QString& text = problem == ContactProblem::kEmail       ? kBadEmail
                              : problem == ContactProblem::kIdCard    ? kBadIdCard
                              : problem == ContactProblem::kTelephone ? kBadTelephone
                                                                      : kBadReferrer;
        view_.showMessage(text, MessageIcon::Warning);
        view_.clearPasswords();
        return;
    }
    if (!nameBytesOk(name)) return;

    net::registration::Request values;
    values.userNumber = session_.userNumber;
    values.name = ToGbk(name);
    // Box index 0 sends gender 1 and every other index sends 0.
    values.gender = form.genderIndex == 0 ? 1 : 0;
    values.clientKind = uint8_t(session_.clientKind);
    // Portrait index 0 is sent as face 1.
    values.face = form.portraitIndex + 1;
    // An empty referrer leaves the request's own default.
    if (!form.referrer.isEmpty()) values.referrer = ToGbk(form.referrer);
    values.telephone = ToGbk(form.telephone);
    values.email = ToGbk(form.email);
    values.idCard = ToGbk(form.idCard);
    values.password = ToGbk(password);
    net::RegisterRequest request = net::registration::ToLayout(values);
    // The name is kept so that an accepted reply can report it to the view.
    pendingName_ = name;
    run(request, HallTitleBusy(QStringLiteral("注册中...")));  // route slot 0
}

void RegistrationController::run(net::Packet& request, const QString& busyTitle) {
    // The current title is kept so a failure can restore it; the busy title is set only after the
    // request has been sent.
    const QString idleTitle = view_.title();
    busy_ = true;
    abandoned_ = false;
    awaitingReply_ = true;
    view_.setBusy(true);
    const ExchangeResult result =
        RunSyncExchange(exchange_, request, session_.serverAddress.toStdString(), session_.gamePort,
                        [&] { view_.setTitle(busyTitle); });
    busy_ = false;
    view_.setBusy(false);
    // cancelClicked set abandoned_; the dialog is closing, so nothing is shown.
    if (abandoned_) return;
    if (result == ExchangeResult::ConnectFailed) {
        view_.showMessage(kConnectFailed, MessageIcon::Warning);
    } else if (result == ExchangeResult::ReplyFailed || awaitingReply_) {
        // No reply, or not the one asked for: the exchange ends here.
        awaitingReply_ = false;
        // As in login, only a dispatched but unanswered exchange still has its socket open.
        if (result == ExchangeResult::Dispatched) exchange_.closeGame();  // else already closed
        view_.setTitle(idleTitle);
        view_.showMessage(kReplyFailed, MessageIcon::Warning);
    }
}

void RegistrationController::handlePacket(const net::Packet& packet) {
    // Each reply type closes the socket after a readable reply. A packet of another type, or one
    // that fails to unpack, leaves awaitingReply_ set, so run() reports a failure.
    if (packet.type == net::msg::kCheckNameReply) {
        const auto layout = net::UnpackAs<net::CheckNameReply>(packet);
        if (!layout) return;
        awaitingReply_ = false;
        const net::registration::NameAnswer reply = net::registration::FromLayout(*layout);
        view_.setTitle(HallTitle());
        view_.showMessage(FromGbk(reply.text), MessageIcon::Information);
        exchange_.closeGame();
    } else if (packet.type == net::msg::kRegisterReply) {
        const auto layout = net::UnpackAs<net::RegisterReply>(packet);
        if (!layout) return;
        awaitingReply_ = false;
        const net::registration::Reply reply = net::registration::FromLayout(*layout);
        view_.setTitle(QString());
        if (net::registration::IsAccepted(reply.result)) {
            exchange_.closeGame();
            view_.showNotice(FromGbk(reply.text), FromGbk(reply.link));
            // The view receives the name before the dialog closes.
            view_.registered(pendingName_);
            view_.closeDialog();
        } else {
            view_.showMessage(FromGbk(reply.text), MessageIcon::Warning);
            view_.clearPasswords();
            exchange_.closeGame();
        }
    }
}

void RegistrationController::rewardInfoClicked() {
    view_.openUrl(webBase_ + QStringLiteral("/client/suggest_jp.html"));
}

void RegistrationController::cancelClicked() {
    // A cancel during a wait abandons the exchange so that run() returns without a message; the
    // dialog closes either way.
    if (busy_) {
        abandoned_ = true;
        exchange_.abandonWait();
    }
    view_.closeDialog();
}

}  // namespace hall::login

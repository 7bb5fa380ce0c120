#include "hall/login/logic/registration_controller.h"

#include "hall/login/logic/registration_rules.h"
#include "hall/shell/logic/hall_title.h"
#include "net/messages.h"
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
    if (!IsDigitsOnly(text)) view_.clearDigitsBox(box);
}

bool RegistrationController::nameLengthOk(const QString& name) {
    const NameProblem problem = CheckNameLength(name);
    if (problem == NameProblem::None) return true;
    view_.showMessage(problem == NameProblem::Empty ? kNameEmpty : kNameLength,
                      MessageIcon::Warning);
    view_.clearPasswords();
    return false;
}

bool RegistrationController::nameBytesOk(const QString& name) {
    if (!HasForbiddenByte(QByteArray::fromStdString(ToGbk(name)))) return true;
    view_.showMessage(kNameBytes, MessageIcon::Warning);
    view_.focusName();
    return false;
}

void RegistrationController::checkNameClicked(const QString& nameText) {
    if (busy_) return;  // a second press while the exchange is waited for
    const QString name = nameText.trimmed();
    if (!nameLengthOk(name) || !nameBytesOk(name)) return;
    net::CheckNameRequest request;
    request.userNumber = session_.userNumber;
    request.routeSlot = 0;
    request.first.clear();
    request.second = ToGbk(name);
    run(request, HallTitleBusy(QStringLiteral("正在检测用户名...")));
}

void RegistrationController::registerClicked(const RegistrationForm& form) {
    if (busy_) return;
    const QString name = form.name.trimmed();
    if (!nameLengthOk(name)) return;

    const QString& password = form.password;  // a password keeps its blanks
    QString passwordProblem;
    if (password.isEmpty() || GbkByteCount(password) < 6)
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

    QString formProblem;
    const int idBytes = GbkByteCount(form.idCard);
    const int telBytes = GbkByteCount(form.telephone);
    const int refBytes = GbkByteCount(form.referrer);
    if (!form.email.contains(u'@'))
        formProblem = kBadEmail;
    else if (idBytes != 15 && idBytes != 18)
        formProblem = kBadIdCard;
    else if (telBytes < 8 || telBytes > 13)
        formProblem = kBadTelephone;
    else if (refBytes != 0 && refBytes != 6)
        formProblem = kBadReferrer;
    if (!formProblem.isEmpty()) {
        view_.showMessage(formProblem, MessageIcon::Warning);
        view_.clearPasswords();
        return;
    }
    if (!nameBytesOk(name)) return;

    net::RegisterRequest request;
    request.userNumber = session_.userNumber;
    request.routeSlot = 0;
    request.t1 = ToGbk(name);
    request.b1 = form.genderIndex == 0 ? 1 : 0;
    request.b2 = uint8_t(session_.clientKind);
    request.i1 = form.portraitIndex + 1;
    request.t2 = form.referrer.isEmpty() ? std::string("0") : ToGbk(form.referrer);
    request.t3 = ToGbk(form.telephone);
    request.t5 = ToGbk(form.email);
    request.t7 = ToGbk(form.idCard);
    request.t10 = ToGbk(password);
    pendingName_ = name;
    run(request, HallTitleBusy(QStringLiteral("注册中...")));
}

void RegistrationController::run(net::Packet& request, const QString& busyTitle) {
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
    if (abandoned_) return;
    if (result == ExchangeResult::ConnectFailed) {
        view_.showMessage(kConnectFailed, MessageIcon::Warning);
    } else if (result == ExchangeResult::ReplyFailed || awaitingReply_) {
        // No reply, or not the one asked for: the exchange ends here.
        awaitingReply_ = false;
        if (result == ExchangeResult::Dispatched) exchange_.closeGame();  // else already closed
        view_.setTitle(idleTitle);
        view_.showMessage(kReplyFailed, MessageIcon::Warning);
    }
}

void RegistrationController::handlePacket(const net::Packet& packet) {
    if (packet.type == net::msg::kCheckNameReply) {
        const auto reply = net::UnpackAs<net::CheckNameReply>(packet);
        if (!reply) return;
        awaitingReply_ = false;
        view_.setTitle(HallTitle());
        view_.showMessage(FromGbk(reply->text), MessageIcon::Information);
        exchange_.closeGame();
    } else if (packet.type == net::msg::kRegisterReply) {
        const auto reply = net::UnpackAs<net::RegisterReply>(packet);
        if (!reply) return;
        awaitingReply_ = false;
        view_.setTitle(QString());
        const int32_t code = reply->ints[0];
        if (code >= 1 && code <= 999) {
            exchange_.closeGame();
            view_.showNotice(FromGbk(reply->texts[2]), FromGbk(reply->texts[1]));
            view_.registered(pendingName_);
            view_.closeDialog();
        } else {
            view_.showMessage(FromGbk(reply->texts[2]), MessageIcon::Warning);
            view_.clearPasswords();
            exchange_.closeGame();
        }
    }
}

void RegistrationController::rewardInfoClicked() {
    view_.openUrl(webBase_ + QStringLiteral("/client/suggest_jp.html"));
}

void RegistrationController::cancelClicked() {
    if (busy_) {
        abandoned_ = true;
        exchange_.abandonWait();
    }
    view_.closeDialog();
}

}  // namespace hall::login

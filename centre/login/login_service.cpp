/*
 * Turns decoded login, name-check and registration messages into replies, using the account store
 * and the settings. Login and registration are each split around their costly password step.
 * beginLogin and beginPasswordCheck produce a LoginAttempt whose hash can be checked elsewhere,
 * and finishLogin then builds the reply. beginRegistration applies every rule and yields a
 * PendingRegistration, which completeRegistration stores once its hash exists. login and
 * registerAccount run both halves with the hashing in between on the calling thread. Texts are
 * held as UTF-8 inside and converted to GBK through Gbk at the message edge.
 */
#include "centre/login/login_service.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "centre/login/account_rules.h"
#include "centre/store/password_hash.h"
#include "net/gbk.h"

namespace centre {
namespace {

constexpr const char* kWeakPasswordNotice =
    "您的密码设置过于简单！\r\n为了更好地保护您的帐号，请登录后立即修改您的密码!";
constexpr const char* kBadCredentials = "用户名或密码错误，请确认后重新登录！";
constexpr const char* kOtherMachine = "对不起，此帐号已锁定在其他机器上，不能在本机登录！";
constexpr const char* kMalformed = "登录请求无效，请重新登录！";
constexpr const char* kNameTakenText = "对不起，该用户名已被注册，请选择其他用户名！";

std::string RandomPassword() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// False for an empty text, so an empty entry never reaches the number lookup.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Gbk(std::string_view utf8) { return net::Utf8ToGbk(utf8); }

}  // namespace

// The expiry is compared as text, which orders zero-padded "YYYY-MM-DD" dates correctly. An empty
// expiry never ends a membership, and an expiry equal to today still counts because the test is
// strict. A stored tier of 7 is reported as 4.
int EffectiveTier(const Account& a, const std::string& today) {
    if (a.memberTier <= 0) return 0;
    if (!a.memberExpiry.empty() && a.memberExpiry < today) return 0;
    return std::min(a.memberTier, 4);
}

// Upper-casing happens before the duplicate test, so "0a1b2c3d4e5f" and "0A1B2C3D4E5F" give one
// entry, and first-seen order is kept. A text with separators, such as 17 characters with colons,
// fails the length test and is dropped.
std::vector<std::string> NormaliseMachineAddresses(const std::vector<std::string>& sent) {
    std::vector<std::string> result;
    for (const auto& text : sent) {
        std::string address(TrimBlanks(text));
        if (address.size() != 12 ||
            !std::all_of(address.begin(), address.end(),
                         [](unsigned char c) { return std::isxdigit(c) != 0; }))
            continue;
        for (auto& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (std::find(result.begin(), result.end(), address) == result.end())
            result.push_back(address);
    }
    return result;
}

// localtime_r fills the caller's struct rather than shared storage; the 16-byte buffer holds the
// 10 characters plus the terminator.
std::string LocalDateToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

LoginService::LoginService(AccountStore& store, LoginSettings settings)
    : store_(store), settings_(std::move(settings)) {
    // Settings may supply their own date source; when none is given, the system's local date is
    // used.
    if (!settings_.today) settings_.today = LocalDateToday;
    // A hash of a random password nobody knows, at the cost new accounts get.
    standInHash_ = HashPassword(RandomPassword(), settings_.passwordCost);
}

std::string LoginService::link(const std::string& path) const { return settings_.webBase + path; }

// The name is tried first, so an account whose name is all digits wins over the account with that
// number. The limit of at most nine digits keeps stol's result within int32_t (999999999 <
// 2147483647).
std::optional<Account> LoginService::findAccount(const std::string& utf8Text) {
    if (auto byName = store_.findByName(utf8Text)) return byName;
    if (AllDigits(utf8Text) && utf8Text.size() <= 9)
        return store_.findByNumber(static_cast<int32_t>(std::stol(utf8Text)));
    return std::nullopt;
}

// acceptedNumber is left empty, which is how callers tell a refusal from an acceptance.
LoginOutcome LoginService::refusal(net::login::Result result, const std::string& utf8Text) const {
    net::login::Reply reply;
    // The service address travels whatever the result: the hall stores it either way.
    reply.service = {Gbk(settings_.serviceHost), std::to_string(settings_.servicePort)};
    reply.result = result;
    reply.notice = Gbk(utf8Text);
    return {net::login::ToLayout(reply), std::nullopt};
}

LoginOutcome LoginService::badCredentials() const {
    // The notice and a link to the web page for recovering a password are joined by '#'.
    return refusal(net::login::kBadCredentials,
                   std::string(kBadCredentials) + "#" + link("/GetPass.aspx"));
}

// VerifyPassword runs here on the calling thread; the split API lets callers move this call to a
// worker instead.
LoginOutcome LoginService::login(const net::HallAuthBody& request) {
    auto begun = beginLogin(request);
    if (auto* decided = std::get_if<LoginOutcome>(&begun)) return *decided;
    const auto& attempt = std::get<LoginAttempt>(begun);
    return finishLogin(request, attempt, VerifyPassword(attempt.password, attempt.hashToCheck));
}

std::variant<LoginOutcome, LoginAttempt> LoginService::beginLogin(
    const net::HallAuthBody& received) {
    const net::login::Request request = net::login::FromLayout(received);
    const std::string entered = net::GbkToUtf8(TrimBlanks(request.accountName));
    // Rejected before any lookup or hash, so a malformed request creates no throttle key.
    if (entered.empty() || request.password.empty())
        return refusal(net::login::kMalformed, kMalformed);
    return beginPasswordCheck(entered, request.password);
}

LoginAttempt LoginService::beginPasswordCheck(const std::string& entered,
                                              const std::string& gbkPassword) {
    LoginAttempt attempt;
    // Passwords are hashed as the GBK bytes that registration received.
    attempt.password = gbkPassword;
    // A known account is keyed "#number", so logging in by its name or by its number shares one
    // throttle record. An unknown text is keyed "?" plus the lower-cased text, so case variants
    // share a record. The two prefixes keep the key kinds apart.
    if (std::optional<Account> account = findAccount(entered)) {
        attempt.accountNumber = account->number;
        attempt.throttleKey = "#" + std::to_string(account->number);
        attempt.hashToCheck = account->passwordHash;
    } else {
        std::string lowered = entered;
        for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        attempt.throttleKey = "?" + lowered;
        attempt.hashToCheck = standInHash_;
    }
    return attempt;
}

LoginOutcome LoginService::finishLogin(const net::HallAuthBody& received,
                                       const LoginAttempt& attempt, bool passwordMatches) {
    // Decoded again because only the raw body is passed between the two halves.
    const net::login::Request request = net::login::FromLayout(received);
    std::optional<Account> account;
    // The account is read again by number after the check, which may have run on a worker. A wrong
    // password and an account gone in the meantime both get the same badCredentials reply.
    if (attempt.accountNumber && passwordMatches)
        account = store_.findByNumber(*attempt.accountNumber);
    if (!account) return badCredentials();

    net::login::Reply reply;
    reply.service = {Gbk(settings_.serviceHost), std::to_string(settings_.servicePort)};
    const std::vector<std::string> sent = NormaliseMachineAddresses(request.machineAddresses);
    const std::vector<std::string> locked = store_.machineLock(account->number);
    // With a machine lock present, at least one of the sent addresses must be on the locked list;
    // otherwise even a correct password is refused.
    if (!locked.empty()) {
        bool known = std::any_of(sent.begin(), sent.end(), [&](const std::string& a) {
            return std::find(locked.begin(), locked.end(), a) != locked.end();
        });
        if (!known) return refusal(net::login::kOtherMachine, kOtherMachine);
    }
    // From an allowed machine the box decides: ticked locks to the sent addresses, cleared
    // unlocks. A ticked box without readable addresses leaves the lock as it was.
    if (request.lockToMachine) {
        if (!sent.empty()) store_.setMachineLock(account->number, sent);
    } else if (!locked.empty()) {
        store_.setMachineLock(account->number, {});
    }

    const Account& a = *account;
    const std::string today = settings_.today();
    const int tier = EffectiveTier(a, today);
    // Both the password and the name are tested as GBK, the same bytes registration received.
    const bool weak = IsWeakPassword(request.password, net::Utf8ToGbk(a.name));
    reply.userNumber = a.number;
    reply.result = weak ? net::login::kAcceptedWithNotice : net::login::kAccepted;
    reply.notice = weak ? Gbk(kWeakPasswordNotice) : std::string();
    net::login::AccountValues& values = reply.account.emplace();
    values.accountName = Gbk(a.name);
    // Any non-zero stored gender is sent as 1.
    values.gender = static_cast<uint8_t>(a.gender == 0 ? 0 : 1);
    values.face = a.face;
    values.clanName = Gbk(a.clan);
    values.clanPosition = Gbk(a.clanPost);
    values.memberTier = tier;
    values.silver = a.silver;
    values.gamesPlayed = a.gamesPlayed;
    values.contact = {a.referrer, Gbk(a.email), Gbk(a.telephone)};
    values.membershipExpiry = tier > 0 ? a.memberExpiry : Gbk("无");
    values.nickname = Gbk(a.nickname);
    // Setting the account number marks the outcome as accepted.
    return {net::login::ToLayout(reply), a.number};
}

// The rules run on the raw GBK name; the taken test runs on the trimmed name converted to UTF-8,
// the form the store holds.
net::CheckNameReply LoginService::checkName(const net::TwoTextBody& received) {
    const std::string name = net::registration::FromLayout(received).name;
    net::registration::NameAnswer answer;
    if (auto refusal = CheckUserName(name)) {
        answer = {net::registration::kNameRefused, Gbk(*refusal)};
    } else if (store_.nameTaken(net::GbkToUtf8(TrimBlanks(name)))) {
        answer = {net::registration::kNameTaken, Gbk(kNameTakenText)};
    } else {
        answer = {net::registration::kNameFree, Gbk("恭喜您，该用户名可以注册！")};
    }
    return net::registration::ToLayout(answer);
}

net::RegisterReply LoginService::refuseRegistration(const std::string& utf8Reason) const {
    net::registration::Reply reply;
    // Result 0 with link "NULL" marks a refusal; a success sends result 1 and a real link.
    reply.result = 0;
    reply.link = "NULL";
    reply.text = Gbk(utf8Reason);
    return net::registration::ToLayout(reply);
}

net::RegisterReply LoginService::registerAccount(const net::UserRecordBody& request) {
    auto begun = beginRegistration(request);
    if (auto* refused = std::get_if<net::RegisterReply>(&begun)) return *refused;
    auto& pending = std::get<PendingRegistration>(begun);
    const std::string hash = HashPassword(pending.password, settings_.passwordCost);
    return completeRegistration(std::move(pending), hash);
}

std::variant<net::RegisterReply, PendingRegistration> LoginService::beginRegistration(
    const net::UserRecordBody& received) {
    const net::registration::Request request = net::registration::FromLayout(received);
    RegistrationForm form;
    form.name = std::string(TrimBlanks(request.name));
    form.password = request.password;
    form.email = request.email;
    form.idCard = request.idCard;
    form.telephone = request.telephone;
    form.referrer = request.referrer;
    form.gender = request.gender;
    form.face = request.face;
    if (auto refusal = CheckRegistration(form)) return refuseRegistration(*refusal);

    const std::string name = net::GbkToUtf8(form.name);
    // This is checked here and again in completeRegistration, because the hash is made in between.
    if (store_.nameTaken(name)) return refuseRegistration(kNameTakenText);
    // The kNoReferrer marker becomes 0. Any other referrer must be an existing account number.
    int32_t referrer =
        form.referrer == net::registration::kNoReferrer ? 0 : std::stoi(form.referrer);
    if (referrer != 0 && !store_.findByNumber(referrer))
        return refuseRegistration("推荐人用户ID不存在，请重新输入！");

    PendingRegistration pending;
    Account& a = pending.account;
    a.name = name;
    // The nickname starts out as the account name.
    a.nickname = name;
    a.gender = form.gender;
    a.face = form.face;
    a.silver = settings_.startingSilver;
    a.email = net::GbkToUtf8(form.email);
    // Stored as sent, without the GBK conversion that the email and ID card get.
    a.telephone = form.telephone;
    a.idCard = net::GbkToUtf8(form.idCard);
    a.referrer = referrer;
    pending.password = form.password;
    return pending;
}

net::RegisterReply LoginService::completeRegistration(PendingRegistration pending,
                                                      const std::string& passwordHash) {
    // Another registration may have taken the name while the hash was being made.
    if (store_.nameTaken(pending.account.name)) return refuseRegistration(kNameTakenText);
    pending.account.passwordHash = passwordHash;
    // createPlayer gives the new account's number, which the reply sends as a value, as text and
    // inside the message.
    const int32_t number = store_.createPlayer(pending.account);

    net::registration::Reply reply;
    reply.result = 1;
    reply.userNumber = number;
    reply.userNumberText = std::to_string(number);
    reply.link = link("/gclient.aspx");
    reply.text = Gbk("恭喜您注册成功！您的用户号码是 " + std::to_string(number) +
                     "，请牢记您的用户名和密码。");
    return net::registration::ToLayout(reply);
}

}  // namespace centre

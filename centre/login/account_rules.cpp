#include "centre/login/account_rules.h"

#include <algorithm>
#include <cctype>

#include "net/gbk.h"
#include "net/well_known_numbers.h"

namespace centre {
namespace {

constexpr const char* kBadNameBytes =
    "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AllLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool HasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::optional<std::string> CheckUserName(std::string_view gbkName) {
    using net::rules::NameProblem;
    std::string_view name = TrimBlanks(gbkName);
    switch (net::rules::CheckName(name)) {
        case NameProblem::kEmpty:
            return "用户名不能为空!";
        case NameProblem::kBadLength:
            return "用户名长度不对!";
        case NameProblem::kForbiddenByte:
            return kBadNameBytes;
        case NameProblem::kNone:
            break;
    }
    // The server's own: no control bytes, and valid GBK.
    for (unsigned char byte : name)
        if (byte < 0x20 || byte == 0x7F) return kBadNameBytes;
    if (net::Utf8ToGbk(net::GbkToUtf8(name)) != name) return kBadNameBytes;
    if (AllDigits(name)) return "用户名不能全为数字!";
    return std::nullopt;
}

std::optional<std::string> CheckRegistration(const RegistrationForm& form) {
    using net::rules::ContactProblem;
    using net::rules::NameProblem;
    std::string_view name = TrimBlanks(form.name);
    switch (net::rules::CheckNameLength(name)) {
        case NameProblem::kEmpty:
            return "用户名不能为空!";
        case NameProblem::kBadLength:
            return "用户名长度不对!";
        default:
            break;
    }
    if (!net::rules::PasswordLongEnough(form.password))
        return "密码必须大于6位或密码不能为空,请输入密码!";
    if (form.password == name) return "密码不能与用户名相同，请重新输入!";
    const std::string_view referrer = form.referrer == "0" ? std::string_view() : form.referrer;
    ContactProblem contact =
        net::rules::CheckContactFields(form.email, form.idCard, form.telephone, referrer);
    // The server's own, each at its field's place in the order: the e-mail travels in every
    // login reply, joined by "#" with the referrer and telephone, so a long one would make that
    // reply too big to send and a "#" would split it in the wrong place; telephone and
    // referrer are digits.
    // No stored text may hold a control byte: it is echoed in replies, pages and logs.
    if (form.email.size() > kMaxEmailBytes || form.email.find('#') != std::string::npos ||
        HasControlBytes(form.email))
        contact = ContactProblem::kEmail;
    else if (HasControlBytes(form.idCard))
        contact = ContactProblem::kIdCard;
    else if (!AllDigits(form.telephone) &&
             (contact == ContactProblem::kNone || contact == ContactProblem::kReferrer))
        contact = ContactProblem::kTelephone;
    else if (!referrer.empty() && !AllDigits(referrer) && contact == ContactProblem::kNone)
        contact = ContactProblem::kReferrer;
    switch (contact) {
        case ContactProblem::kEmail:
            return "对不起，电子邮箱有误，请重新输入！";
        case ContactProblem::kIdCard:
            return "对不起，身份证号码有误，请重新输入！";
        case ContactProblem::kTelephone:
            return "对不起，电话号码有误，请重新输入！";
        case ContactProblem::kReferrer:
            return "推荐人用户ID有误，请重新输入！";
        case ContactProblem::kNone:
            break;
    }
    if (form.gender != 0 && form.gender != 1) return "性别有误，请重新选择！";
    // A face number without a picture breaks every room's drawing of this player.
    if (!net::IsValidFace(form.face)) return "个人形象有误，请重新选择！";
    return CheckUserName(name);
}

bool IsWeakPassword(std::string_view password, std::string_view accountName) {
    return password.size() < 8 || AllDigits(password) || AllLetters(password) ||
           EqualsIgnoringAsciiCase(password, accountName);
}

}  // namespace centre

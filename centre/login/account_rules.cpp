#include "centre/login/account_rules.h"

#include <algorithm>
#include <cctype>

#include "net/gbk.h"

namespace centre {
namespace {

constexpr std::string_view kForbiddenNameBytes = "~`!@#$%^&*()+={[}]|\\:; '<,>.?/";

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

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<std::string> CheckUserName(std::string_view gbkName) {
    std::string_view name = TrimBlanks(gbkName);
    if (name.empty()) return "用户名不能为空!";
    if (name.size() < 3 || name.size() > 20) return "用户名长度不对!";
    for (unsigned char byte : name) {
        if (kForbiddenNameBytes.find(static_cast<char>(byte)) != std::string_view::npos ||
            byte < 0x20 || byte == 0x7F)
            return "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!";
    }
    if (net::Utf8ToGbk(net::GbkToUtf8(name)) != name)
        return "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!";
    if (AllDigits(name)) return "用户名不能全为数字!";
    return std::nullopt;
}

std::optional<std::string> CheckRegistration(const RegistrationForm& form) {
    std::string_view name = TrimBlanks(form.name);
    if (name.empty()) return "用户名不能为空!";
    if (name.size() < 3 || name.size() > 20) return "用户名长度不对!";
    if (form.password.size() < 6) return "密码必须大于6位或密码不能为空,请输入密码!";
    if (form.password == name) return "密码不能与用户名相同，请重新输入!";
    // Beyond the "@": the e-mail travels in every login reply, joined by "#" with the referrer
    // and telephone, so a long one would make that reply too big to send and a "#" would
    // split it in the wrong place.
    if (form.email.find('@') == std::string::npos || form.email.size() > kMaxEmailBytes ||
        form.email.find('#') != std::string::npos || HasControlBytes(form.email))
        return "对不起，电子邮箱有误，请重新输入！";
    if ((form.idCard.size() != 15 && form.idCard.size() != 18) || HasControlBytes(form.idCard))
        return "对不起，身份证号码有误，请重新输入！";
    if (form.telephone.size() < 8 || form.telephone.size() > 13 || !AllDigits(form.telephone))
        return "对不起，电话号码有误，请重新输入！";
    if (form.referrer != "0" && !(form.referrer.size() == 6 && AllDigits(form.referrer)))
        return "推荐人用户ID有误，请重新输入！";
    if (form.gender != 0 && form.gender != 1) return "性别有误，请重新选择！";
    // Face n is drawn from picture r<n-1>: a number without a picture breaks every room's
    // drawing of this player.
    if (form.face < 1 || form.face > kFacePictureCount) return "个人形象有误，请重新选择！";
    return CheckUserName(name);
}

bool IsWeakPassword(std::string_view password, std::string_view accountName) {
    return password.size() < 8 || AllDigits(password) || AllLetters(password) ||
           EqualsIgnoringAsciiCase(password, accountName);
}

}  // namespace centre

#pragma once
// The rules a new account must meet (the registration dialog's own checks, repeated by the
// server, plus the server's own), and the weak-password rule of the login reply. Inputs are
// the GBK bytes as they arrive; refusal texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>

#include "net/rules/registration_rules.h"

namespace centre {

using net::rules::TrimBlanks;

// The dialog's user-name check (net/rules), plus the server's own: valid GBK, no control bytes, not
// only digits (a name made of digits would be read as a user number at login).
std::optional<std::string> CheckUserName(std::string_view gbkName);

// True when the text holds a control byte (below 0x20, or 0x7F). No text the centre stores
// may: it is echoed in replies, pages and logs.
bool HasControlBytes(std::string_view text);

// The longest e-mail an account may have; it keeps the login reply within one frame.
inline constexpr size_t kMaxEmailBytes = 50;

struct RegistrationForm {
    std::string name;      // GBK, as sent (trimmed here)
    std::string password;  // not trimmed
    std::string email;
    std::string idCard;
    std::string telephone;
    std::string referrer;  // "0" when none
    int gender = 1;
    int face = 1;
};

// Every rule in the dialog's order; the first one broken gives the text.
std::optional<std::string> CheckRegistration(const RegistrationForm& form);

// Weak: shorter than 8 bytes, only digits, only letters, or equal to the account name
// (ignoring ASCII case). Such a login is accepted with the change-your-password notice.
bool IsWeakPassword(std::string_view password, std::string_view accountName);

}  // namespace centre

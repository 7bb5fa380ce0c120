#pragma once
// The rules a new account must meet that the registration dialog checks before sending and
// the login server checks again on receipt. Inputs are GBK bytes; each side words its own
// refusal texts.
#include <cstddef>
#include <string_view>

namespace net::rules {

inline constexpr size_t kMinNameBytes = 3;
inline constexpr size_t kMaxNameBytes = 20;
inline constexpr size_t kMinPasswordBytes = 6;
inline constexpr size_t kMinTelephoneBytes = 8;
inline constexpr size_t kMaxTelephoneBytes = 13;
inline constexpr size_t kReferrerBytes = 6;  // a user number

// Strips leading and trailing blanks (space, tab, CR, LF), as the dialog's trim does.
std::string_view TrimBlanks(std::string_view text);

enum class NameProblem { kNone, kEmpty, kBadLength, kForbiddenByte };
// Empty, then 3..20 bytes, on the trimmed name.
NameProblem CheckNameLength(std::string_view gbkName);
// True when any byte is one of the refused symbols ~`!@#$%^&*()+={[}]|\:; '<,>.?/ (the double
// quote, '_' and '-' are allowed). Double-byte characters are examined byte by byte too, so a
// character whose second byte is such a symbol is refused.
bool HasForbiddenByte(std::string_view gbkName);
// The full name check in the dialog's order: empty, length, forbidden byte.
NameProblem CheckName(std::string_view gbkName);

// A password is at least 6 bytes, blanks included.
constexpr bool PasswordLongEnough(std::string_view password) {
    return password.size() >= kMinPasswordBytes;
}

enum class ContactProblem { kNone, kEmail, kIdCard, kTelephone, kReferrer };
// In the dialog's order: the e-mail has an '@'; the identity card has 15 or 18 bytes; the
// telephone 8 to 13; the referrer is empty (none) or 6 bytes.
ContactProblem CheckContactFields(std::string_view email, std::string_view idCard,
                                  std::string_view telephone, std::string_view referrer);

}  // namespace net::rules

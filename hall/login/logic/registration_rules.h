#pragma once
// The registration form's own typing rule; the rules the server checks again are in
// net/rules/registration_rules.h.
#include <QString>

namespace hall::login {

// The telephone and referrer boxes take the digits 0 to 9 and nothing else.
bool IsDigitsOnly(const QString& text);

}  // namespace hall::login

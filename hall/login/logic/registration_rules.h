#pragma once
// The local rules of the registration form: user-name length and characters, digit boxes.
#include <QByteArray>
#include <QString>

namespace hall::login {

enum class NameProblem { None, Empty, BadLength, ForbiddenByte };

// Steps one and two of the user-name check on the trimmed name: empty, then 3..20 GBK bytes.
NameProblem CheckNameLength(const QString& trimmedName);
// True when any byte of the GBK name is one of the refused symbols. Double-byte characters
// are examined byte by byte too, as the server does.
bool HasForbiddenByte(const QByteArray& gbkName);
// The telephone and referrer boxes take the digits 0 to 9 and nothing else.
bool IsDigitsOnly(const QString& text);

}  // namespace hall::login

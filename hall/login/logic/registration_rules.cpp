#include "hall/login/logic/registration_rules.h"

#include <cstring>

#include "platform/gbk_text.h"

namespace hall::login {

namespace {
// The symbols a user name may not contain; '"', '_' and '-' are allowed.
constexpr char kForbidden[] = "~`!@#$%^&*()+={[}]|\\:; '<,>.?/";
}  // namespace

NameProblem CheckNameLength(const QString& trimmedName) {
    if (trimmedName.isEmpty()) return NameProblem::Empty;
    const int bytes = GbkByteCount(trimmedName);
    if (bytes > 20 || bytes < 3) return NameProblem::BadLength;
    return NameProblem::None;
}

bool HasForbiddenByte(const QByteArray& gbkName) {
    for (const char c : gbkName)
        if (c != '\0' && std::strchr(kForbidden, c) != nullptr) return true;
    return false;
}

bool IsDigitsOnly(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace hall::login

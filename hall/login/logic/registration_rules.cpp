/*
 * Character check for the digit-only boxes; empty text counts as digits.
 */
#include "hall/login/logic/registration_rules.h"

namespace hall::login {

bool IsDigitsOnly(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace hall::login

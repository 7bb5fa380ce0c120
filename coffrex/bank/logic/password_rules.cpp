/*
 * Checks password-dialog entries and returns the message to show plus the boxes to empty, or
 * nothing when the entry is accepted. Byte counts use GBK, so under the 6-to-20 limit a Chinese
 * character counts as two bytes.
 */
#include "coffrex/bank/logic/password_rules.h"

#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::bank {
namespace {

const QString kLengthText = QStringLiteral("密码必须大于6位或密码不能为空,请输入密码!");

bool SixToTwenty(const QString& trimmed) {
    const int bytes = GbkByteCount(trimmed);
    return bytes >= net::service::kSecretMinBytes && bytes <= net::service::kSecretMaxBytes;
}

}  // namespace

PasswordCheck CheckSetPassword(const QString& password, const QString& again) {
    // Length is checked before equality, so a pair that is too short and also mismatched gets the
    // length text.
    if (!SixToTwenty(password.trimmed())) return PasswordRefusal{kLengthText, ClearBoxes::kAll};
    if (password.trimmed() != again.trimmed()) {
        return PasswordRefusal{QStringLiteral("两次输入的密码不相同，请重新输入!"),
                               ClearBoxes::kAll};
    }
    return std::nullopt;
}

PasswordCheck CheckEnterPassword(const QString& password) {
    if (!SixToTwenty(password.trimmed())) return PasswordRefusal{kLengthText, ClearBoxes::kAll};
    return std::nullopt;
}

PasswordCheck CheckChangePassword(const QString& oldPassword, const QString& newPassword,
                                  const QString& confirmation, int newMinBytes) {
    // The old password only has to be non-blank; its length is not checked here.
    if (oldPassword.trimmed().isEmpty()) {
        return PasswordRefusal{QStringLiteral("旧密码不能为空,请输入密码!"), ClearBoxes::kAll};
    }
    const QString fresh = newPassword.trimmed();
    // If the new password is refused, the typed old password is kept and only the new and
    // confirmation boxes are emptied.
    if (fresh.isEmpty() || GbkByteCount(fresh) < newMinBytes) {
        return PasswordRefusal{QStringLiteral("新密码必须6位以上或不能为空,请输入密码!"),
                               ClearBoxes::kNewAndConfirm};
    }
    if (fresh != confirmation.trimmed()) {
        return PasswordRefusal{QStringLiteral("两次输入的新密码不同，请重新输入!"),
                               ClearBoxes::kNewAndConfirm};
    }
    return std::nullopt;
}

}  // namespace coffrex::bank

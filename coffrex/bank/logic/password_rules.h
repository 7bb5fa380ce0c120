#pragma once
// The checks of the three password dialogs (set, enter, change) and of the profile page's
// password change. Inputs are trimmed; lengths are GBK bytes.
#include <QString>
#include <optional>

#include "net/service/service_messages.h"

namespace coffrex::bank {

// Which boxes a refused entry empties; the first of them takes the focus.
enum class ClearBoxes {
    kAll,            // every box of the dialog, focus on the first
    kNewAndConfirm,  // the new and confirmation boxes, focus on the new one
};

struct PasswordRefusal {
    QString text;
    ClearBoxes clear = ClearBoxes::kAll;
};
using PasswordCheck = std::optional<PasswordRefusal>;

// Set password: 6 to 20 bytes, both entries equal.
PasswordCheck CheckSetPassword(const QString& password, const QString& again);
// Enter password: 6 to 20 bytes.
PasswordCheck CheckEnterPassword(const QString& password);
// Change password: old not empty; new at least newMinBytes (no upper limit); new =
// confirmation. The bank's passwords and the login password both start at 6 bytes.
PasswordCheck CheckChangePassword(const QString& oldPassword, const QString& newPassword,
                                  const QString& confirmation,
                                  int newMinBytes = net::service::kSecretMinBytes);

}  // namespace coffrex::bank

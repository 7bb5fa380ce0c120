/*
 * Each function builds its dialog on the stack and runs exec(), so the call blocks until the
 * dialog closes. The dialog, its controller and its receiver are destroyed on return.
 */
#include "hall/account/ui/account_dialogs.h"

#include "hall/account/ui/personal_info_dialog.h"
#include "hall/account/ui/points_exchange_dialog.h"
#include "hall/account/ui/recharge_dialog.h"

namespace hall::account {

void OpenPointsExchange(AccountSession& session, QWidget* parent) {
    PointsExchangeDialog dialog(session, parent);
    dialog.exec();
}

void OpenRecharge(AccountSession& session, QWidget* parent) {
    RechargeDialog dialog(session, parent);
    dialog.exec();
}

void OpenPersonalInfo(AccountSession& session, const QString& accountName, int32_t face, int gender,
                      const QString& facesFolder, QWidget* parent) {
    PersonalInfoDialog dialog(session, accountName, face, gender, facesFolder, parent);
    dialog.exec();
}

}  // namespace hall::account

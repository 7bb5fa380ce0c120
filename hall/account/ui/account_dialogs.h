#pragma once
// Opens the hall's account dialogs modally over `parent`, each with its own controller.
#include <QString>

#include "hall/account/logic/account_session.h"

class QWidget;

namespace hall::account {

void OpenPointsExchange(AccountSession& session, QWidget* parent);
void OpenRecharge(AccountSession& session, QWidget* parent);
void OpenPersonalInfo(AccountSession& session, const QString& accountName, int32_t face, int gender,
                      const QString& facesFolder, QWidget* parent);

}  // namespace hall::account

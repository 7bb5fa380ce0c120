#pragma once
// The registration dialog's rules: the local checks in their order, the name check and the
// registration exchange, and the handling of their replies.
#include <QString>

#include "hall/login/logic/login_exchange.h"
#include "hall/login/logic/login_session.h"
#include "hall/login/logic/registration_view.h"

namespace hall::login {

class RegistrationController {
  public:
    // `session` holds the chosen server (address and game port), user number and client kind.
    RegistrationController(RegistrationView& view, LoginExchange& exchange,
                           const LoginSession& session, QString webBase);
    ~RegistrationController();

    void open();  // takes route slot 0
    void digitsEdited(DigitsBox box, const QString& text);
    void checkNameClicked(const QString& nameText);
    void registerClicked(const RegistrationForm& form);
    void rewardInfoClicked();
    void cancelClicked();
    void handlePacket(const net::Packet& packet);

  private:
    bool nameLengthOk(const QString& name);
    bool nameBytesOk(const QString& name);
    void run(net::Packet& request, const QString& busyTitle);

    RegistrationView& view_;
    LoginExchange& exchange_;
    const LoginSession& session_;
    QString webBase_;
    QString pendingName_;         // the name of the registration in progress
    bool busy_ = false;           // an exchange is being waited for
    bool abandoned_ = false;      // the user left during it
    bool awaitingReply_ = false;  // sent, and no readable reply handled yet
};

}  // namespace hall::login

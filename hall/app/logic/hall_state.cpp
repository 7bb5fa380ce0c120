/*
 * Only login fields are reset here; the room numbers, settings and remembered logins keep their
 * values.
 */
#include "hall/app/logic/hall_state.h"

#include "hall/login/logic/text_number.h"

namespace hall::app {

void HallState::resetForLogin(const QString& defaultLoginServer) {
    login.serverAddress = defaultLoginServer;
    login.serverAddressValue = login::Ipv4Value(defaultLoginServer);
    login.gamePort = net::kDefaultGamePort;
    login.userNumber = net::kGuestUserNumber;
    login.faceNumber = 1;
    login.clientKind = 1;
}

}  // namespace hall::app

#include "hall/app/logic/hall_state.h"

#include "hall/login/logic/text_number.h"

namespace hall::app {

void HallState::resetForLogin(const QString& defaultLoginServer) {
    login.serverAddress = defaultLoginServer;
    login.serverAddressValue = login::Ipv4Value(defaultLoginServer);
    login.gamePort = 5000;
    login.userNumber = login::kFirstUserNumber;
    login.faceNumber = 1;
    login.clientKind = 1;
}

}  // namespace hall::app

#pragma once
// The hall's session values as the lobby and the program launcher read them.
#include <QString>

#include "hall/app/logic/hall_state.h"
#include "hall/lobby/logic/program_rules.h"

namespace hall::lobby {

// The web server programs and game lists are downloaded from: the chosen directory server's
// host, or the hall's web base when the login took no server from the list.
QString DownloadHost(const app::HallState& state, const QString& webBase);

// The login values, the current room and the chat port, for a program start.
LaunchSession LaunchSessionOf(const app::HallState& state, const QString& webBase);

}  // namespace hall::lobby

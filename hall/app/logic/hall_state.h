#pragma once
// The hall's process-wide session values: what the login filled in and what later windows
// read. The application object owns one; controllers get the parts they need passed in.
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

#include "hall/login/logic/login_session.h"
#include "hall/shell/logic/dir_config.h"
#include "hall/shell/logic/saved_login.h"
#include "net/well_known_numbers.h"

namespace hall::app {

// The centre's staff accounts; room and chat limits do not apply to them.
using net::IsStaffNumber;

struct HallState {
    login::LoginSession login;       // user, server choice and login-reply values
    QVector<SavedLogin> remembered;  // client.cfg, file order (newest last)
    DirConfig dirConfig;
    int32_t currentGame = 0, currentServer = 0, currentRoom = 0;  // 0: not in a room
    // The user's stored settings as the game server last sent them.
    std::array<int32_t, 3> settingFlags{};
    QString settingText;

    // Start-up step: a fresh session before the login dialog runs.
    void resetForLogin(const QString& defaultLoginServer);
};

}  // namespace hall::app

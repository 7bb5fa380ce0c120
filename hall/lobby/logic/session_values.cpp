/*
 * Builds the launcher's session from the hall state. The login values are copied field by field,
 * and the current game, server and room and the download host are added.
 */
#include "hall/lobby/logic/session_values.h"

namespace hall::lobby {

QString DownloadHost(const app::HallState& state, const QString& webBase) {
    const QString& host = state.login.server.host;
    // An empty directory-server host falls back to the web base, so the download host is empty
    // only when both are empty.
    return host.isEmpty() ? webBase : host;
}

LaunchSession LaunchSessionOf(const app::HallState& state, const QString& webBase) {
    const login::LoginSession& login = state.login;
    LaunchSession session;
    session.userNumber = login.userNumber;
    session.accountName = login.accountName;
    session.password = login.password;
    session.nickname = login.nickname;
    session.faceNumber = login.faceNumber;
    session.gender = login.gender;
    session.silver = login.silver;
    session.memberTier = login.memberTier;
    session.memberExpiry = login.memberExpiry;
    session.serviceHost = login.serviceHost;
    session.servicePort = login.servicePort;
    session.chatPort = login.chatPort;
    session.currentGame = state.currentGame;
    session.currentServer = state.currentServer;
    session.currentRoom = state.currentRoom;
    session.downloadHost = DownloadHost(state, webBase);
    return session;
}

}  // namespace hall::lobby

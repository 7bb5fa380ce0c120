/*
 * Turns the session and the game list into what a program start needs: the version check, the two
 * question texts, the service centre's comma-joined fields, the program file paths and the game
 * start plan. Every function here is pure. PlanGameStart looks up the current server, game and
 * room in the list, then builds the game's parameter string from them and from the session.
 */
#include "hall/lobby/logic/program_rules.h"

#include <QDir>
#include <QStringList>

#include "hall/shell/logic/version_rule.h"
#include "platform/paths.h"

namespace hall::lobby {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

bool VersionIsCurrent(const std::string& versionText,
                      const std::optional<ProductVersion>& installed) {
    // A version text that does not parse counts as current, so an unreadable requirement never
    // leads to an update.
    const auto required = ParseVersionText(QByteArrayView(versionText));
    if (!required) return true;
    // HallNeedsUpdate is the same a.b comparison; an unmarked program counts as 0.0.
    return !HallNeedsUpdate(*required, installed.value_or(ProductVersion{}));
}

QString InstallQuestion(const QString& gameName) {
    return gameName + QStringLiteral("您尚未安装，是否现在就下载？");
}

QString UpdateQuestion(const QString& gameName) {
    return gameName + QStringLiteral("有新版本，需要升级。下载吗？");
}

QString ServiceCentreFields(const LaunchSession& s, int page) {
    // The service centre reads these fields by position, so their order is fixed. The tier keeps
    // only its low byte, so a tier of 300 is sent as 44.
    const QStringList fields{
        s.serviceHost,
        s.servicePort,
        QString::number(s.userNumber),
        s.accountName,
        s.password,
        QString::number(s.silver),
        QString::number(s.memberTier & 0xFF),  // the tier travels as one byte
        s.memberExpiry,
        QString::number(s.gender),
        QString::number(s.faceNumber),
        QString::number(page),
    };
    return fields.join(u',');
}

QString ServiceCentreFile(const QString& programFolder, const std::string& target) {
    const QString rest = Text(target).mid(2);
    return QDir::cleanPath(LocalPath(programFolder + u'/' + rest));
}

QString ServiceCentreVersionFile(const QString& currentFolder, const std::string& target) {
    return QDir::cleanPath(LocalPath(currentFolder + u'/' + Text(target)));
}

QString GameProgramFile(const QString& currentFolder, const gamelist::GameEntry& game) {
    // Joining with '/.' makes the program path relative to the current folder. cleanPath then
    // removes the '.' segment and any doubled separators.
    return QDir::cleanPath(
        LocalPath(currentFolder + QStringLiteral("/.") + Text(game.programPath)));
}

GameLaunchPlan PlanGameStart(const gamelist::GameList& list, const LaunchSession& s,
                             const GameStart& start, const QString& currentFolder) {
    GameLaunchPlan plan;
    // A start message for another server is ignored: the plan stays empty, with neither a launch
    // nor an error.
    if (start.server != s.currentServer) return plan;
    const gamelist::ServerEntry* server = nullptr;
    for (const auto& entry : list.servers) {
        if (entry.gameId == s.currentGame && entry.serverId == s.currentServer) {
            server = &entry;
            break;
        }
    }
    // Only a missing server is reported. A missing game or room further down ends the plan
    // silently.
    if (!server) {
        plan.error = QString::asprintf("Error to find game server address! ServerID:%d, GameID:%d",
                                       s.currentServer, s.currentGame);
        return plan;
    }
    const gamelist::GameEntry* game = nullptr;
    for (const auto& entry : list.games) {
        if (entry.id == s.currentGame) {
            game = &entry;
            break;
        }
    }
    const gamelist::RoomEntry* room = nullptr;
    for (const auto& entry : list.rooms) {
        if (entry.serverId == s.currentServer && entry.roomId == s.currentRoom) {
            room = &entry;
            break;
        }
    }
    if (!game || !room) return plan;

    // The room number is sent relative to the server's room base. For example, room 305 on a
    // server whose base is 300 goes as 5.
    QStringList fields{
        Text(server->ip),
        QString::number(server->port),
        QString::number(s.userNumber),
        s.nickname,
        QString::number(s.faceNumber),
        QString::number(start.roomNumber - server->roomBase),
        QString::number(start.table),
        QString::number(start.seat),
        QString::number(room->roomParameter),
        QString::number(s.gender),
        QString::number(s.chatPort),
    };
    // Games of kind 1 or 12 take a twelfth field, the room's kind; all other games get eleven
    // fields.
    if (game->gameKind == 1 || game->gameKind == 12) fields << QString::number(room->roomKind);
    plan.launch = GameLaunch{GameProgramFile(currentFolder, *game), fields.join(u',')};
    return plan;
}

}  // namespace hall::lobby

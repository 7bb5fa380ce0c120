#pragma once
// The rules for installing, updating and starting programs, as pure functions: the version
// rule, the questions' texts, the service centre's eleven fields and a game's parameter string.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/gamelist_format.h"
#include "hall/lobby/logic/lobby_ports.h"
#include "platform/version_marker.h"

namespace hall::lobby {

// The session values a program start reads (filled from the login and the current room).
struct LaunchSession {
    int32_t userNumber = 0;
    QString accountName;  // as typed at login
    QString password;     // as typed at login
    QString nickname;     // the own user's name in rooms
    int32_t faceNumber = 1;
    int gender = 0;  // the login reply's byte b1
    int32_t silver = 0;
    int32_t memberTier = 0;
    QString memberExpiry;
    QString serviceHost, servicePort;  // the login reply's "host#port", split at its last '#'
    int chatPort = 0;
    int32_t currentGame = 0, currentServer = 0, currentRoom = 0;
    QString downloadHost;  // the download web server
};

// "a,b,c,d" against the installed program's version: current when a.b is 0.0 or equals the
// program's major.minor (c and d are not compared). A missing or unmarked program is not
// current. A text that does not read as four numbers asks for nothing: no update can satisfy
// it, and asking would loop.
bool VersionIsCurrent(const std::string& versionText,
                      const std::optional<ProductVersion>& installed);

QString InstallQuestion(const QString& gameName);  // "<name>您尚未安装，是否现在就下载？"
QString UpdateQuestion(const QString& gameName);  // "<name>有新版本，需要升级。下载吗？"
inline const QString kServiceUpdateNotice = QStringLiteral("服务中心有新版本，现在就升级吗？");
inline const QString kServiceUpdateQuestion =
    QStringLiteral("服务中心 有新版本，需要升级。下载吗？");

// The eleven comma-joined fields the service centre is started with.
QString ServiceCentreFields(const LaunchSession& session, int page);

// The service centre's program file: the program folder followed by the target without its
// first two characters (a target of fewer than two characters gives the folder itself).
QString ServiceCentreFile(const QString& programFolder, const std::string& target);
// The file whose version the service centre is checked by: current folder + the whole target.
QString ServiceCentreVersionFile(const QString& currentFolder, const std::string& target);
// A game's program file: the current folder followed by the game's program path.
QString GameProgramFile(const QString& currentFolder, const gamelist::GameEntry& game);

// The game start: which program and with which parameter string, or the error to show.
struct GameLaunch {
    QString program;
    QString parameters;  // one argument: the comma-joined fields
};
struct GameLaunchPlan {
    std::optional<GameLaunch> launch;
    QString error;  // shown when set
};
// Nothing to do (no launch, no error) for a start message of another server than the current
// one, or when the current game or room is not in the list.
GameLaunchPlan PlanGameStart(const gamelist::GameList& list, const LaunchSession& session,
                             const GameStart& start, const QString& currentFolder);

}  // namespace hall::lobby

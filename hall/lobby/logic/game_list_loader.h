#pragma once
// Loading the game-list file into the catalogue: the file named by Dirconfig.ini's
// [XMLINFO] hall0 in the current folder, fetched from the download host's /downexe/ first
// when it is missing.
#include <QString>
#include <functional>

#include "hall/lobby/logic/game_catalogue.h"

namespace hall::lobby {

// Fetches url into localFile quietly (no dialog); true when the file arrived.
using FetchByName = std::function<bool(const QString& url, const QString& localFile)>;

struct GameListLoad {
    bool ok = false;
    QString error;  // what the user is told when !ok
};

inline const QString kNoDownloadName = QStringLiteral("找不到响应的下载文件");

// `folder` is the current folder (with a trailing '/'); `downloadHost` the chosen download
// host (no trailing '/'). On success the catalogue holds the new list with zero counts; on
// failure it is left as it was.
GameListLoad LoadGameList(const QString& folder, const QString& fileName,
                          const QString& downloadHost, const FetchByName& fetch,
                          GameCatalogue& catalogue);

}  // namespace hall::lobby

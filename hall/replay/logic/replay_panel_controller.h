#pragma once
// The replay panel's rules: which players it lists, whether a player counts as installed,
// what a double click (or Enter) and the right-click menu do. The panel widget forwards to it.
//
// A player counts as installed when the game of number type id − 1000 is in the game list and
// its game program is installed (the player is installed with its game). The player is started
// at program folder + game folder + "/" + program name, without parameters.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "formats/gamelist_format.h"
#include "hall/lobby/logic/lobby_ports.h"
#include "hall/replay/logic/replay_tree.h"
#include "hall/shell/logic/dir_config.h"

namespace hall::replay {

// Fetching a game's records; the panel's widget implements it (a worker thread and a box).
class RecordsDownloads {
  public:
    virtual ~RecordsDownloads() = default;
    virtual void downloadRecords(const ReplayGame& player, const gamelist::GameEntry& game) = 0;
};

enum class ReplayMenu { kNone, kDownloadRecords, kDownloadLatest };

struct ReplayEnvironment {
    std::function<const gamelist::GameList&()> gameList;
    QString programFolder;  // with a trailing "/"
    std::function<bool(const QString& program, const QStringList& args)> start;
};

class ReplayPanelController {
  public:
    ReplayPanelController(lobby::ProgramPort& programs, RecordsDownloads& downloads,
                          ReplayEnvironment env);

    void setPlayers(QVector<ReplayGame> players) { players_ = std::move(players); }
    const QVector<ReplayGame>& players() const { return players_; }
    QVector<ReplayTreeNode> tree() const { return BuildReplayTree(players_); }

    // The player whose type id is itemData; null for other items and unknown ids.
    const ReplayGame* playerOf(int itemData) const;
    // The game record of a player (type id − 1000); null when the list has none.
    const gamelist::GameEntry* gameOf(const ReplayGame& player) const;
    bool isInstalled(const ReplayGame& player) const;
    // program folder + game folder + "/" + program name, backslashes made "/".
    QString programOf(const ReplayGame& player) const;

    // Double click or Enter: start an installed player, else offer its game's installer.
    void activate(int itemData);
    // The right-click menu for an item (none for the root and the group).
    ReplayMenu menuFor(int itemData) const;
    static QString MenuText(ReplayMenu menu);
    // The menu's one command was chosen.
    void menuChosen(int itemData);

  private:
    lobby::ProgramPort& programs_;
    RecordsDownloads& downloads_;
    ReplayEnvironment env_;
    QVector<ReplayGame> players_;
};

}  // namespace hall::replay

#pragma once
// The replay panel's tree: the root "Morvala游戏中心" (picture 0), below it "复盘游戏"
// (picture 1), below that one item per replay player in the order of Dirconfig.ini, with the
// player's type id as item data and picture 4 + its 1-based position. The picture list holds
// TreeItemBmp/0.bmp .. 4.bmp, then one picture per player.
#include <QString>
#include <QVector>

#include "formats/gamelist_format.h"
#include "hall/shell/logic/dir_config.h"

namespace hall::replay {

struct ReplayTreeNode {
    QString text;
    int picture = 0;
    int itemData = 0;  // a player's type id; 0 for the root and the group
    int parent = -1;   // index of the parent node, -1 for the root
};

inline constexpr int kReplayRootPicture = 0;
inline constexpr int kReplayGroupPicture = 1;
inline constexpr int kFirstTypeId = 1000;
inline constexpr int kLastTypeId = 1999;

// Root first, then the group, then the players; every node is shown expanded.
QVector<ReplayTreeNode> BuildReplayTree(const QVector<ReplayGame>& players);

// The game a player belongs to: its type id − 1000.
inline int GameNumberOf(const ReplayGame& player) { return player.typeId - kFirstTypeId; }

// Picture files of the list: the five fixed ones, then each player's game picture (as the
// game tree finds a game's own picture; empty when the game is not in the list).
QStringList ReplayPictureFiles(const QString& programFolder, const QString& folder,
                               const QVector<ReplayGame>& players, const gamelist::GameList& games);

}  // namespace hall::replay

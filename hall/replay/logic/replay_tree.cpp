/*
 * Builds the replay tree as a flat node list in which each node names its parent by index. It also
 * builds the matching list of picture files, whose positions are the picture numbers the nodes
 * use.
 */
#include "hall/replay/logic/replay_tree.h"

#include "hall/lobby/logic/tree_pictures.h"
#include "hall/replay/logic/replay_texts.h"

namespace hall::replay {

QVector<ReplayTreeNode> BuildReplayTree(const QVector<ReplayGame>& players) {
    QVector<ReplayTreeNode> nodes;
    nodes.push_back({kReplayRootText, kReplayRootPicture, 0, -1});
    nodes.push_back({kReplayGroupText, kReplayGroupPicture, 0, 0});
    for (int i = 0; i < players.size(); ++i)
        nodes.push_back(
            {players[i].name, lobby::kFixedTreePictures - 1 + (i + 1), players[i].typeId, 1});
    return nodes;
}

QStringList ReplayPictureFiles(const QString& programFolder, const QString& folder,
                               const QVector<ReplayGame>& players,
                               const gamelist::GameList& games) {
    QStringList files;
    for (int i = 0; i < lobby::kFixedTreePictures; ++i)
        files << lobby::FixedTreePicturePath(programFolder, i);
    for (const ReplayGame& player : players) {
        QString file;
        for (const auto& game : games.games)
            if (game.id == GameNumberOf(player))
                file = lobby::GameTreePicturePath(folder, QString::fromStdString(game.programPath));
        // The name is appended even when it is empty, so player pictures keep their positions.
        files << file;
    }
    return files;
}

}  // namespace hall::replay

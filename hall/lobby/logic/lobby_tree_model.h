#pragma once
// The lobby tree as data: nodes with keys, labels and picture indexes, built from the game
// catalogue and relabelled by the online counts. The tree widget mirrors it.
//
// Pictures: 0 root, 1 category, 2 program, 3 room, 4 the room the user is in, and p + 5 for the
// game at position p of the game list.
#include <QString>
#include <functional>
#include <vector>

#include "hall/lobby/logic/game_catalogue.h"
#include "hall/lobby/logic/tree_keys.h"

namespace hall::lobby {

inline constexpr int kRootPicture = 0;
inline constexpr int kCategoryPicture = 1;
inline constexpr int kProgramPicture = 2;
inline constexpr int kRoomPicture = 3;
inline constexpr int kCurrentRoomPicture = 4;
inline constexpr int kFirstGamePicture = 5;

struct TreeNode {
    int key = 0;
    NodeKind kind = NodeKind::Root;
    QString label;
    int picture = kRootPicture;
    int parent = -1;  // node index; -1 for the root
    // Index into its list: category slot, game, program or room position.
    int source = 0;
    std::vector<int> children;
    bool expanded = false;
};

// One entry of the online-count list (message 102), in wire order.
struct CountEntry {
    int game = 0, server = 0, room = 0, count = 0;
};

class LobbyTreeModel {
  public:
    struct Observer {
        std::function<void()> rebuilt;
        std::function<void(int node)> changed;  // label or picture
    };

    explicit LobbyTreeModel(GameCatalogue& catalogue) : catalogue_(catalogue) {}
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Rebuilds every node from the catalogue: root, categories in slot order (1..99, named
    // ones), under each its games with their rooms (through the game's servers) and its
    // programs. Program labels end in one space until the first count refresh.
    void build();
    // Relabels the tree from a complete count list.
    void refreshCounts(const std::vector<CountEntry>& entries);
    // One room's count changed: every room of `game` with (server, room) takes `roomCount`,
    // its game's count follows, and the root shows `total`.
    void setRoomCount(int game, int server, int room, int total, int roomCount);
    // Room nodes with `key` take picture 4, every other room picture 3 (key 0: none).
    void markCurrentRoom(int key);

    const std::vector<TreeNode>& nodes() const { return nodes_; }
    // Every node with this key (a game under two categories of one id appears twice).
    std::vector<int> nodesWithKey(int key) const;
    bool loaded() const { return !nodes_.empty(); }

  private:
    int add(int parent, int key, NodeKind kind, QString label, int picture, int source);
    void relabel(int node, QString label);
    QString rootLabel() const;
    QString gameLabel(int source) const;
    QString roomLabel(int source) const;

    GameCatalogue& catalogue_;
    std::vector<TreeNode> nodes_;
    Observer observer_;
};

}  // namespace hall::lobby

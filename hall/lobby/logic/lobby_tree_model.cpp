/*
 * Keeps the lobby tree as a flat vector of nodes, where each node holds its parent index and its
 * children's indexes, and labels them "name (count)" from counts stored in the game catalogue.
 * build lays out the root, the named categories, their games with rooms, and their programs.
 * refreshCounts rewrites every stored count from a full count list and relabels. setRoomCount
 * applies one room's change incrementally, and markCurrentRoom swaps room pictures. The observer
 * hears rebuilt after build, and changed only for nodes whose label or picture really differs.
 */
#include "hall/lobby/logic/lobby_tree_model.h"

#include <set>
#include <unordered_map>

namespace hall::lobby {

namespace {

QString Counted(const QString& name, int count) {
    // For example, name "Chess" with count 12 gives "Chess (12)".
    return QStringLiteral("%1 (%2)").arg(name).arg(count);
}

// The rooms of one game in tree order: for each of its servers (list order, each server id
// once), the rooms of that server in list order. Rooms whose server has no record show nowhere.
std::vector<size_t> RoomsOfGame(const gamelist::GameList& list, int game) {
    std::vector<size_t> rooms;
    std::set<int> seen;
    for (const auto& s : list.servers) {
        // seen stops a server id listed twice for the same game from adding its rooms twice.
        if (s.gameId != game || !seen.insert(s.serverId).second) continue;
        // All rooms are scanned for each matching server, so the cost grows as servers times
        // rooms.
        for (size_t r = 0; r < list.rooms.size(); ++r) {
            if (list.rooms[r].gameId == game && list.rooms[r].serverId == s.serverId)
                rooms.push_back(r);
        }
    }
    return rooms;
}

}  // namespace

int LobbyTreeModel::add(int parent, int key, NodeKind kind, QString label, int picture,
                        int source) {
    TreeNode node;
    node.key = key;
    node.kind = kind;
    node.label = std::move(label);
    node.picture = picture;
    node.parent = parent;
    node.source = source;
    nodes_.push_back(std::move(node));
    const int index = int(nodes_.size()) - 1;
    // The index is the node's position. The parent is reached by index after the push because
    // push_back may reallocate nodes_.
    if (parent >= 0) nodes_[size_t(parent)].children.push_back(index);
    return index;
}

QString LobbyTreeModel::rootLabel() const {
    // Category slot 0 supplies the root's name.
    return Counted(catalogue_.categories()[0].name, catalogue_.rootCount());
}
QString LobbyTreeModel::gameLabel(int source) const {
    return Counted(Text(catalogue_.list().games[size_t(source)].name),
                   catalogue_.gameCount(size_t(source)));
}
QString LobbyTreeModel::roomLabel(int source) const {
    return Counted(Text(catalogue_.list().rooms[size_t(source)].name),
                   catalogue_.roomCount(size_t(source)));
}

void LobbyTreeModel::build() {
    nodes_.clear();
    const auto& list = catalogue_.list();
    // The root has parent -1 and key 0; it and every category start expanded.
    const int root = add(-1, 0, NodeKind::Root, rootLabel(), kRootPicture, 0);
    nodes_[size_t(root)].expanded = true;
    // Slot 0 belongs to the root, so categories start at slot 1; unnamed slots get no node.
    for (int slot = 1; slot < GameCatalogue::kCategorySlots; ++slot) {
        const CategorySlot& c = catalogue_.categories()[size_t(slot)];
        if (c.name.isEmpty()) continue;
        const int category = add(root, c.id, NodeKind::Category, c.name, kCategoryPicture, slot);
        nodes_[size_t(category)].expanded = true;
        for (size_t g = 0; g < list.games.size(); ++g) {
            const auto& game = list.games[g];
            if (game.categoryId != c.id) continue;
            // A game's picture is 5 plus its list position, e.g. g = 2 gets picture 7.
            const int gameNode = add(category, GameKey(game.id), NodeKind::Game, gameLabel(int(g)),
                                     kFirstGamePicture + int(g), int(g));
            for (size_t r : RoomsOfGame(list, game.id)) {
                const auto& room = list.rooms[r];
                add(gameNode, RoomKey(game.id, room.serverId, room.roomId), NodeKind::Room,
                    roomLabel(int(r)), kRoomPicture, int(r));
            }
        }
        for (size_t p = 0; p < list.programs.size(); ++p) {
            const auto& program = list.programs[p];
            if (program.categoryId != c.id) continue;
            // The trailing space goes with the first count refresh.
            add(category, ProgramKey(program.id), NodeKind::Program, Text(program.name) + ' ',
                kProgramPicture, int(p));
        }
    }
    if (observer_.rebuilt) observer_.rebuilt();
}

void LobbyTreeModel::refreshCounts(const std::vector<CountEntry>& entries) {
    // Totals per (game, server, room), grouped by game; a total is consumed (erased) by the
    // first place that claims it, so every entry is counted once.
    std::unordered_map<int, std::unordered_map<int, int>> byGame;
    // The place key packs the server above the room: server 2, room 5 gives 2*65536+5 = 131077.
    // Entries for the same place add up.
    for (const CountEntry& e : entries) byGame[e.game][e.server * 0x10000 + e.room] += e.count;
    auto take = [&](int game, int server, int room) {
        auto g = byGame.find(game);
        if (g == byGame.end()) return 0;
        auto it = g->second.find(server * 0x10000 + room);
        if (it == g->second.end()) return 0;
        const int n = it->second;
        g->second.erase(it);
        return n;
    };
    auto takeRest = [&](int game) {
        auto g = byGame.find(game);
        if (g == byGame.end()) return 0;
        int n = 0;
        for (const auto& [where, count] : g->second) n += count;
        byGame.erase(g);
        return n;
    };

    const auto& list = catalogue_.list();
    // Category ids in slot order, each once: a second slot with the same id shows the same
    // games and the same counts, without counting their players twice.
    std::unordered_map<int, int> categoryTotals;
    // A room reached a second time reads the count already stored instead of taking from the map
    // again.
    std::vector<bool> roomDone(list.rooms.size(), false);
    int sum = 0;
    for (int slot = 1; slot < GameCatalogue::kCategorySlots; ++slot) {
        const CategorySlot& c = catalogue_.categories()[size_t(slot)];
        if (c.name.isEmpty() || categoryTotals.count(c.id)) continue;
        int categoryTotal = 0;
        for (size_t g = 0; g < list.games.size(); ++g) {
            const auto& game = list.games[g];
            if (game.categoryId != c.id) continue;
            int gameTotal = 0;
            for (size_t r : RoomsOfGame(list, game.id)) {
                if (!roomDone[r]) {
                    const auto& room = list.rooms[r];
                    catalogue_.setRoomCount(r, take(game.id, room.serverId, room.roomId));
                    roomDone[r] = true;
                }
                // The game total adds the stored count, so a room already done still contributes.
                gameTotal += catalogue_.roomCount(r);
            }
            // Players of the game who are in no listed room count for the game only.
            gameTotal += takeRest(game.id);
            catalogue_.setGameCount(g, gameTotal);
            categoryTotal += gameTotal;
        }
        categoryTotals[c.id] = categoryTotal;
        sum += categoryTotal;
    }
    // The second pass gives every named slot the total of its id, including the duplicate-id slots
    // skipped above.
    for (int slot = 1; slot < GameCatalogue::kCategorySlots; ++slot) {
        CategorySlot& c = catalogue_.category(slot);
        if (!c.name.isEmpty()) c.count = categoryTotals[c.id];
    }
    // Whatever no listed game claimed still counts for the root.
    for (const auto& [game, rest] : byGame)
        for (const auto& [where, count] : rest) sum += count;
    catalogue_.setRootCount(sum);

    // Program labels go back to the bare name, which drops the trailing space build added.
    for (size_t n = 0; n < nodes_.size(); ++n) {
        const TreeNode& node = nodes_[n];
        switch (node.kind) {
            case NodeKind::Root:
                relabel(int(n), rootLabel());
                break;
            case NodeKind::Game:
                relabel(int(n), gameLabel(node.source));
                break;
            case NodeKind::Room:
                relabel(int(n), roomLabel(node.source));
                break;
            case NodeKind::Program:
                relabel(int(n), Text(list.programs[size_t(node.source)].name));
                break;
            case NodeKind::Category:
                break;  // the bare name stays
        }
    }
}

void LobbyTreeModel::setRoomCount(int game, int server, int room, int total, int roomCount) {
    const auto& list = catalogue_.list();
    for (size_t r = 0; r < list.rooms.size(); ++r) {
        const auto& entry = list.rooms[r];
        if (entry.gameId != game || entry.serverId != server || entry.roomId != room) continue;
        // The delta keeps the game's count in step without a rescan: a room going from 10 to 13
        // adds 3 to its game.
        const int delta = roomCount - catalogue_.roomCount(r);
        catalogue_.setRoomCount(r, roomCount);
        for (size_t g = 0; g < list.games.size(); ++g) {
            if (list.games[g].id == game)
                catalogue_.setGameCount(g, catalogue_.gameCount(g) + delta);
        }
    }
    // The root takes the given total as is, not a sum of the game counts.
    catalogue_.setRootCount(total);
    // Only the root, the matching game and the matching room are relabelled, and relabel stays
    // silent when the text is unchanged.
    for (size_t n = 0; n < nodes_.size(); ++n) {
        const TreeNode& node = nodes_[n];
        if (node.kind == NodeKind::Root) relabel(int(n), rootLabel());
        if (node.kind == NodeKind::Game && node.key == GameKey(game))
            relabel(int(n), gameLabel(node.source));
        if (node.kind == NodeKind::Room && node.key == RoomKey(game, server, room))
            relabel(int(n), roomLabel(node.source));
    }
}

void LobbyTreeModel::markCurrentRoom(int key) {
    for (size_t n = 0; n < nodes_.size(); ++n) {
        TreeNode& node = nodes_[n];
        if (node.kind != NodeKind::Room) continue;
        // Key 0 never matches, so markCurrentRoom(0) clears the mark from every room.
        const int picture = node.key == key && key != 0 ? kCurrentRoomPicture : kRoomPicture;
        // Only nodes whose picture really changes notify the observer.
        if (node.picture == picture) continue;
        node.picture = picture;
        if (observer_.changed) observer_.changed(int(n));
    }
}

std::vector<int> LobbyTreeModel::nodesWithKey(int key) const {
    std::vector<int> found;
    for (size_t n = 0; n < nodes_.size(); ++n)
        if (nodes_[n].key == key) found.push_back(int(n));
    return found;
}

void LobbyTreeModel::relabel(int node, QString label) {
    TreeNode& n = nodes_[size_t(node)];
    // An unchanged label makes no observer call, so a refresh that changes nothing causes no
    // widget update.
    if (n.label == label) return;
    n.label = std::move(label);
    if (observer_.changed) observer_.changed(node);
}

}  // namespace hall::lobby

/*
 * Holds the loaded game list together with a fixed table of 100 category slots and online-count
 * arrays kept parallel to the game and room lists. setList replaces everything and zeroes every
 * count. The lookups scan the lists linearly and return the first match, or null.
 */
#include "hall/lobby/logic/game_catalogue.h"

#include <algorithm>

namespace hall::lobby {

// The slots exist from the start, so category(slot) is valid for slots 0 to 99 even before any
// list is set.
GameCatalogue::GameCatalogue() : categories_(kCategorySlots) {}

void GameCatalogue::setList(gamelist::GameList list) {
    list_ = std::move(list);
    // Every slot is reset first, so slots beyond the new list's categories keep no id or name from
    // an earlier list.
    categories_.assign(kCategorySlots, CategorySlot{});
    // The reader refuses more than 100 categories; the bound keeps a hand-made list in check.
    const size_t used = std::min(list_.categories.size(), size_t(kCategorySlots));
    for (size_t i = 0; i < used; ++i) {
        categories_[i].id = list_.categories[i].id;
        categories_[i].name = Text(list_.categories[i].name);
    }
    // The count arrays are resized to match the new lists, so an index into a list is also a valid
    // index into its counts.
    gameCounts_.assign(list_.games.size(), 0);
    roomCounts_.assign(list_.rooms.size(), 0);
    rootCount_ = 0;
}

bool GameCatalogue::empty() const { return list_.games.empty() && list_.programs.empty(); }

const gamelist::GameEntry* GameCatalogue::gameById(int game) const {
    const int at = gamePosition(game);
    return at < 0 ? nullptr : &list_.games[size_t(at)];
}

int GameCatalogue::gamePosition(int game) const {
    for (size_t i = 0; i < list_.games.size(); ++i)
        if (list_.games[i].id == game) return int(i);
    return -1;
}

const gamelist::ProgramEntry* GameCatalogue::programById(int program) const {
    for (const auto& p : list_.programs)
        if (p.id == program) return &p;
    return nullptr;
}

const gamelist::ServerEntry* GameCatalogue::serverOf(int game, int server) const {
    for (const auto& s : list_.servers)
        if (s.gameId == game && s.serverId == server) return &s;
    return nullptr;
}

const gamelist::RoomEntry* GameCatalogue::roomOf(int server, int room) const {
    for (const auto& r : list_.rooms)
        if (r.serverId == server && r.roomId == room) return &r;
    return nullptr;
}

const gamelist::RoomEntry* GameCatalogue::roomOf(int game, int server, int room) const {
    for (const auto& r : list_.rooms)
        if (r.gameId == game && r.serverId == server && r.roomId == room) return &r;
    return nullptr;
}

}  // namespace hall::lobby

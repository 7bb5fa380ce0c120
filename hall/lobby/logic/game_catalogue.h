#pragma once
// The game list the lobby works from: the five lists of the game-list file with their online
// counts and the lookups by id. Counts are parallel to the lists and start at 0.
#include <QString>
#include <vector>

#include "formats/gamelist_format.h"

namespace hall::lobby {

// One slot of the category table (slot 0 is the root's label).
struct CategorySlot {
    int id = 0;
    QString name;  // empty: the slot is unused
    int count = 0;
};

class GameCatalogue {
  public:
    static constexpr int kCategorySlots = 100;

    GameCatalogue();
    // Replaces the lists; every count goes back to 0. Slot i takes the i-th category record.
    void setList(gamelist::GameList list);
    const gamelist::GameList& list() const { return list_; }
    bool empty() const;

    // Lookups: the first match in list order, or null.
    const gamelist::GameEntry* gameById(int game) const;
    const gamelist::ProgramEntry* programById(int program) const;
    const gamelist::ServerEntry* serverOf(int game, int server) const;
    const gamelist::RoomEntry* roomOf(int server, int room) const;
    // The room of one game's server (server ids repeat across games).
    const gamelist::RoomEntry* roomOf(int game, int server, int room) const;
    // Position of the first game with this id in the game list, -1 when none.
    int gamePosition(int game) const;

    const std::vector<CategorySlot>& categories() const { return categories_; }
    CategorySlot& category(int slot) { return categories_[size_t(slot)]; }
    // Online counts, parallel to the lists.
    int gameCount(size_t index) const { return gameCounts_[index]; }
    int roomCount(size_t index) const { return roomCounts_[index]; }
    void setGameCount(size_t index, int count) { gameCounts_[index] = count; }
    void setRoomCount(size_t index, int count) { roomCounts_[index] = count; }
    int rootCount() const { return rootCount_; }
    void setRootCount(int count) { rootCount_ = count; }

  private:
    gamelist::GameList list_;
    std::vector<CategorySlot> categories_;
    std::vector<int> gameCounts_, roomCounts_;
    int rootCount_ = 0;
};

// Texts of the list (UTF-8 in memory) as the lobby shows them.
inline QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace hall::lobby

#pragma once
// Who a virtual player has seen sitting where in its room, and where it would like to sit:
// beside players already waiting (so tables fill and games start), else at an empty table
// picked at random. Indexes outside the room are ignored.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace centre::virt {

struct SeatPick {
    int32_t table = 0;
    int32_t seat = 0;
    bool operator==(const SeatPick&) const = default;
};

class SeenTables {
  public:
    void reset(int32_t tables, int32_t seatsPerTable);
    // The user sits at (table, seat); any other seat the user held is freed.
    void sit(int32_t table, int32_t seat, int32_t user);
    void free(int32_t table, int32_t seat);
    // Frees every seat the user holds (left the table or the room).
    void leave(int32_t user);
    void freeTable(int32_t table);
    void clearAll();
    // A table in a game takes nobody new, whatever seats it has free.
    void setPlaying(int32_t table, bool playing);

    int32_t occupant(int32_t table, int32_t seat) const;  // 0 when free or outside
    int32_t seated(int32_t table) const;

    // A free seat at the fullest table not in a game that still has one (ties broken at random),
    // else at a random empty table; nullopt when the room has no free seat.
    std::optional<SeatPick> pick(std::mt19937& random) const;

  private:
    bool inside(int32_t table, int32_t seat) const;
    int32_t seats_ = 0;
    std::vector<int32_t> occupants_;  // table * seats_ + seat -> user, 0 = free
    std::vector<bool> playing_;       // by table
};

}  // namespace centre::virt

#pragma once
// The tables of one room on the server: who sits where, in which state, with which game
// value (the seating's ticket), and each table's password with its owner. Indexes are checked
// here; every mutator takes only valid ones. Loop thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/room.h"

namespace centre {

struct SeatHolder {
    int32_t user = 0;  // 0 = free
    net::room::SeatState state = net::room::kFree;
    int32_t ticket = 0;
};

struct TableState {
    std::vector<SeatHolder> seats;
    std::string password;  // GBK, empty = none
    int32_t passwordOwner = 0;
    bool playing = false;
    std::set<int32_t> leftDuringGame;  // users who left while it played (they lose)
};

class RoomTables {
  public:
    // seatsPerTable is clamped to 1..6, minPlayers to 2..seats: a game needs two players, so
    // one-seat tables never start one.
    RoomTables(int32_t tableCount, int32_t seatsPerTable, int32_t minPlayers);

    int32_t tableCount() const { return static_cast<int32_t>(tables_.size()); }
    int32_t seatsPerTable() const { return seats_; }
    int32_t minPlayers() const { return minPlayers_; }
    bool valid(int32_t table, int32_t seat) const;
    bool validTable(int32_t table) const;

    const TableState& table(int32_t table) const { return tables_.at(table); }
    const SeatHolder& seat(int32_t table, int32_t seat) const {
        return tables_.at(table).seats.at(seat);
    }

    // Seats the user (state seated) with the ticket. The first to sit at an empty table gives
    // it `password` (with the user as owner when it is not empty).
    void sit(int32_t user, int32_t table, int32_t seat, int32_t ticket,
             const std::string& password);
    // Moves a seated user to another free seat of the same table (seated again, new ticket).
    void move(int32_t table, int32_t fromSeat, int32_t toSeat, int32_t ticket);
    void noteLeftDuringGame(int32_t table, int32_t user) {
        tables_.at(table).leftDuringGame.insert(user);
    }
    // Frees the seat; the table loses its password when its owner leaves or nobody is left.
    void free(int32_t table, int32_t seat);
    void setState(int32_t table, int32_t seat, net::room::SeatState state);
    // Marks the table as playing (every seated player's state too) or as done (back to seated).
    void setPlaying(int32_t table, bool playing);

    int32_t seatedCount(int32_t table) const;
    // True when at least minPlayers sit, every one of them is ready and no game runs.
    bool readyToStart(int32_t table) const;
    // The first free seat of a table not in a game, in table order.
    std::optional<std::pair<int32_t, int32_t>> firstFreeSeat() const;
    void clear();

  private:
    int32_t seats_;
    int32_t minPlayers_;
    std::vector<TableState> tables_;
};

}  // namespace centre

/*
 * Keeps the seat map of one room's tables: a fixed number of tables, each with the same clamped
 * number of seats, a password with its owner, a playing flag and the set of users who left during
 * a game. Every access goes through at(), so a bad index throws std::out_of_range instead of
 * touching another table. Seating and freeing also keep the password: the first sitter at an empty
 * table sets it, and it is dropped when its owner or the last player goes.
 */
#include "centre/game/room_tables.h"

#include <algorithm>

namespace centre {

using net::room::SeatState;

// seats_ is declared before minPlayers_, so it is already clamped when minPlayers_ uses it.
// Example: 8 seats and minPlayers 1 become kSeatsPerTable and 2. With one seat, max(seats_, 2)
// keeps the clamp's bounds in order (2..2), so minPlayers_ is 2 and that table never fills enough
// to start. A negative tableCount gives no tables.
RoomTables::RoomTables(int32_t tableCount, int32_t seatsPerTable, int32_t minPlayers)
    : seats_(std::clamp(seatsPerTable, 1, net::room::kSeatsPerTable)),
      minPlayers_(std::clamp(minPlayers, 2, std::max(seats_, 2))),
      tables_(static_cast<size_t>(std::max(tableCount, 0))) {
    for (auto& t : tables_) t.seats.resize(static_cast<size_t>(seats_));
}

bool RoomTables::validTable(int32_t table) const { return table >= 0 && table < tableCount(); }

bool RoomTables::valid(int32_t table, int32_t seat) const {
    return validTable(table) && seat >= 0 && seat < seats_;
}

void RoomTables::sit(int32_t user, int32_t table, int32_t seat, int32_t ticket,
                     const std::string& password) {
    TableState& t = tables_.at(table);
    // Only the first sitter at an empty table decides the password; later sitters' passwords are
    // ignored, and an empty password leaves the owner at 0.
    if (seatedCount(table) == 0) {
        t.password = password;
        t.passwordOwner = password.empty() ? 0 : user;
    }
    t.seats.at(seat) = {user, net::room::kSeated, ticket};
}

// toSeat is overwritten without a check, so the caller must know it is free; the password owner is
// untouched because the user stays at the table.
void RoomTables::move(int32_t table, int32_t fromSeat, int32_t toSeat, int32_t ticket) {
    TableState& t = tables_.at(table);
    const int32_t user = t.seats.at(fromSeat).user;
    t.seats.at(fromSeat) = {};
    t.seats.at(toSeat) = {user, net::room::kSeated, ticket};
}

void RoomTables::free(int32_t table, int32_t seat) {
    TableState& t = tables_.at(table);
    const int32_t user = t.seats.at(seat).user;
    t.seats.at(seat) = {};
    // The owner's leaving drops the password even while others stay. The user != 0 test keeps the
    // freeing of an empty seat from matching an ownerless table's owner 0.
    if ((user != 0 && user == t.passwordOwner) || seatedCount(table) == 0) {
        t.password.clear();
        t.passwordOwner = 0;
    }
}

void RoomTables::setState(int32_t table, int32_t seat, SeatState state) {
    tables_.at(table).seats.at(seat).state = state;
}

// Both starting and ending a game clear leftDuringGame and overwrite every seated state, so ready
// marks do not survive a game.
void RoomTables::setPlaying(int32_t table, bool playing) {
    TableState& t = tables_.at(table);
    t.playing = playing;
    t.leftDuringGame.clear();
    for (SeatHolder& s : t.seats)
        if (s.user != 0) s.state = playing ? net::room::kPlaying : net::room::kSeated;
}

int32_t RoomTables::seatedCount(int32_t table) const {
    const auto& seats = tables_.at(table).seats;
    return static_cast<int32_t>(
        std::count_if(seats.begin(), seats.end(), [](const SeatHolder& s) { return s.user != 0; }));
}

// Free seats count as ready. Example: 3 of 4 seats taken, minPlayers 2, all three ready gives
// true; one of them still only seated gives false.
bool RoomTables::readyToStart(int32_t table) const {
    const TableState& t = tables_.at(table);
    if (t.playing || seatedCount(table) < minPlayers_) return false;
    return std::all_of(t.seats.begin(), t.seats.end(), [](const SeatHolder& s) {
        return s.user == 0 || s.state == net::room::kReady;
    });
}

// A table in a game is skipped even when it has free seats.
std::optional<std::pair<int32_t, int32_t>> RoomTables::firstFreeSeat() const {
    for (int32_t t = 0; t < tableCount(); ++t) {
        if (tables_[t].playing) continue;
        for (int32_t s = 0; s < seats_; ++s)
            if (tables_[t].seats[s].user == 0) return std::make_pair(t, s);
    }
    return std::nullopt;
}

void RoomTables::clear() {
    for (auto& t : tables_) {
        for (auto& s : t.seats) s = {};
        t.password.clear();
        t.passwordOwner = 0;
        t.playing = false;
        t.leftDuringGame.clear();
    }
}

}  // namespace centre

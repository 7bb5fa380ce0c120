/*
 * Keeps a flat grid of seat occupants, indexed by table and seat, and a playing flag per table.
 * reset sizes both; negative counts become zero. sit, free, leave, freeTable and clearAll edit the
 * grid, and inside() guards every indexed access, so indexes outside the room are ignored. pick
 * only reads the grid to choose where to sit.
 */
#include "centre/virtual/seen_tables.h"

#include <algorithm>

namespace centre::virt {

void SeenTables::reset(int32_t tables, int32_t seatsPerTable) {
    // With zero seats per table, inside() and pick treat the room as having no seats at all.
    seats_ = std::max(seatsPerTable, 0);
    occupants_.assign(static_cast<size_t>(std::max(tables, 0)) * static_cast<size_t>(seats_), 0);
    playing_.assign(static_cast<size_t>(std::max(tables, 0)), false);
}

void SeenTables::setPlaying(int32_t table, bool playing) {
    if (table >= 0 && static_cast<size_t>(table) < playing_.size())
        playing_[static_cast<size_t>(table)] = playing;
}

bool SeenTables::inside(int32_t table, int32_t seat) const {
    // The table count comes from the grid size divided by the seats per table.
    return seats_ > 0 && table >= 0 && seat >= 0 && seat < seats_ &&
           static_cast<size_t>(table) < occupants_.size() / static_cast<size_t>(seats_);
}

void SeenTables::sit(int32_t table, int32_t seat, int32_t user) {
    if (!inside(table, seat)) return;
    // leave() first clears every seat the user held, so a nonzero user appears at most once. With
    // user 0, leave() does nothing and the write simply frees the seat.
    leave(user);
    // With 4 seats per table, table 2 seat 1 is index 2*4+1 = 9.
    occupants_[static_cast<size_t>(table * seats_ + seat)] = user;
}

void SeenTables::free(int32_t table, int32_t seat) {
    if (inside(table, seat)) occupants_[static_cast<size_t>(table * seats_ + seat)] = 0;
}

void SeenTables::leave(int32_t user) {
    // 0 marks free seats, so it is never treated as a user to remove.
    if (user == 0) return;
    std::replace(occupants_.begin(), occupants_.end(), user, 0);
}

void SeenTables::freeTable(int32_t table) {
    setPlaying(table, false);
    for (int32_t s = 0; s < seats_; ++s) free(table, s);
}

void SeenTables::clearAll() {
    std::fill(occupants_.begin(), occupants_.end(), 0);
    std::fill(playing_.begin(), playing_.end(), false);
}

int32_t SeenTables::occupant(int32_t table, int32_t seat) const {
    return inside(table, seat) ? occupants_[static_cast<size_t>(table * seats_ + seat)] : 0;
}

int32_t SeenTables::seated(int32_t table) const {
    int32_t n = 0;
    for (int32_t s = 0; s < seats_; ++s) n += occupant(table, s) != 0;
    return n;
}

std::optional<SeatPick> SeenTables::pick(std::mt19937& random) const {
    if (seats_ == 0) return std::nullopt;
    const auto tables = static_cast<int32_t>(occupants_.size() / static_cast<size_t>(seats_));
    std::vector<int32_t> best;
    int32_t bestCount = 0;
    std::vector<int32_t> empty;
    for (int32_t t = 0; t < tables; ++t) {
        // A table in a game is skipped even if it has free seats.
        if (playing_[static_cast<size_t>(t)]) continue;
        const int32_t n = seated(t);
        if (n == 0) {
            empty.push_back(t);
        } else if (n < seats_) {
            // A fuller table resets the candidates. With 4 seats and tables seating 1, 3, 3 and 0,
            // none playing, best becomes {1, 2} and empty {3}.
            if (n > bestCount) best.clear(), bestCount = n;
            if (n == bestCount) best.push_back(t);
        }
    }
    // Empty tables are used only when no partly filled table is open.
    const std::vector<int32_t>& from = best.empty() ? empty : best;
    if (from.empty()) return std::nullopt;
    const int32_t table = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    std::vector<int32_t> freeSeats;
    // The chosen table has fewer than seats_ occupants, so freeSeats is never empty.
    for (int32_t s = 0; s < seats_; ++s)
        if (occupant(table, s) == 0) freeSeats.push_back(s);
    const int32_t seat =
        freeSeats[std::uniform_int_distribution<size_t>(0, freeSeats.size() - 1)(random)];
    return SeatPick{table, seat};
}

}  // namespace centre::virt

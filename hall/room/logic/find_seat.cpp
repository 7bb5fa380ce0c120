/*
 * FindSeat scans the room's tables from a start table for a free seat. FindSeatAnimation is a
 * countdown that the caller steps with tick(). The tick that asks for the seat also moves the next
 * search's start table past the found table.
 */
#include "hall/room/logic/find_seat.h"

#include <algorithm>

namespace hall::room {

SeatSearch FindSeat(const RoomModel& model, int layoutSeats, int startTable) {
    SeatSearch search;
    // In these rooms the result stays at its default, kNotHere.
    if (IsServerSeatedKind(model.identity.kind)) return search;
    if (model.ownSeated()) {
        search.result = SeatSearch::Result::kStandUpFirst;
        return search;
    }
    // Limits the seats checked per table to the range 0 to kSeatsPerTable.
    const int seats = std::clamp(layoutSeats, 0, kSeatsPerTable);
    for (int t = std::max(0, startTable); t < int(model.tables.size()); ++t) {
        const TableRecord& table = model.tables[size_t(t)];
        if (table.inGame()) continue;
        for (int s = 0; s < seats; ++s) {
            if (!table.seats[size_t(s)].occupied()) {
                search.result = SeatSearch::Result::kFound;
                search.table = t;
                search.seat = s;
                return search;
            }
        }
    }
    search.result = SeatSearch::Result::kNoFreeSeat;
    return search;
}

void FindSeatAnimation::start(int table, int seat) {
    table_ = table;
    seat_ = seat;
    size_ = kStartSize;
}

FindSeatAnimation::Tick FindSeatAnimation::tick(int tableCount) {
    Tick out;
    // From 128, six ticks shrink the square to 112, 96, 80, 64, 48 and 32. The seventh tick sets
    // the size to 0 and asks for the seat, and later ticks do nothing.
    if (size_ > kVisibleAbove) {
        size_ -= kSizeStep;
        out.redraw = true;
        out.nextMs = kTickMs;
    } else if (size_ != 0) {
        size_ = 0;
        out.sit = true;
        // If the found table is the last one, the next search starts over from table 0.
        startTable_ = table_ + 1 < tableCount ? table_ + 1 : 0;
    }
    return out;
}

void FindSeatAnimation::reset() {
    size_ = 0;
    table_ = seat_ = -1;
    startTable_ = 0;
}

}  // namespace hall::room

/*
 * Decides what a seat click or a seat-search request asks for, from the target table, the target
 * seat, the own seat state and the room kind. click and sitHere share decide() and differ only by
 * mode. Every granted seat request records its time per table through takeRequestSlot, using the
 * injected clock.
 */
#include "hall/room/logic/seat_hit.h"

namespace hall::room {

SeatRules::SeatRules(const RoomModel& model, Clock clock)
    : model_(model), clock_(std::move(clock)) {}

SeatOutcome SeatRules::click(int table, int seat) { return decide(table, seat, Mode::kClick); }

SeatOutcome SeatRules::sitHere(int table, int seat) {
    if (IsServerSeatedKind(model_.identity.kind)) return SeatOutcome::kNothing;
    return decide(table, seat, Mode::kSitHere);
}

// Example: a request at 1000 ms is granted, one at 1400 ms is refused (400 ≤ 500) and leaves the
// time at 1000, and one at 1501 ms is granted.
bool SeatRules::takeRequestSlot(int table) {
    const int64_t now = clock_();
    const auto last = lastRequest_.constFind(table);
    if (last != lastRequest_.constEnd() && now - *last <= kSeatRequestGuardMs) return false;
    lastRequest_.insert(table, now);
    return true;
}

SeatOutcome SeatRules::decide(int tableIndex, int seat, Mode mode) {
    if (!model_.validSeat(tableIndex, seat)) return SeatOutcome::kNothing;
    const TableRecord& table = model_.tables[size_t(tableIndex)];
    const SeatRecord& target = table.seats[size_t(seat)];
    const int32_t ownState = model_.ownSeatState();
    const int kind = model_.identity.kind;

    // A playing own user skips this block and then fails the own-seat test too, so gets nothing.
    if (ownState != SeatState::kPlaying) {
        if (table.inGame()) {
            if (!target.occupied()) return SeatOutcome::kGameStarted;
            if (mode == Mode::kSitHere) return SeatOutcome::kNothing;
            if (model_.ownIsStaff()) {  // staff may join a running game; no guard, but noted
                // The time is recorded, but its result is ignored, so staff requests are never
                // dropped by the guard.
                takeRequestSlot(tableIndex);
                return SeatOutcome::kSeatClick;
            }
        } else if (!target.occupied()) {
            if (mode == Mode::kClick) {
                // A click on a free seat asks for it only in room kinds 0, 1 and 4.
                if (kind != 0 && kind != 1 && kind != 4) return SeatOutcome::kNothing;
            } else if (model_.own.silver <= 0) {
                return SeatOutcome::kNoSilver;
            }
            return takeRequestSlot(tableIndex) ? SeatOutcome::kSeatClick : SeatOutcome::kNothing;
        }
    }
    // Also reached for an occupied seat of a table in a game when the own user is not staff, so
    // clicking the own seat there still gives the stand-up choice.
    if (target.occupied() && target.occupant == model_.ownNumberText() &&
        ownState != SeatState::kPlaying && !IsServerSeatedKind(kind))
        return SeatOutcome::kOwnSeatClick;
    return SeatOutcome::kNothing;
}

}  // namespace hall::room

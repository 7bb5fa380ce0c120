#pragma once
// Small rules of the room that the controller and the menus share.
#include <cstdint>

#include "net/well_known_numbers.h"

namespace hall::room {

// A member may kick a user of a lower member tier; staff are never kicked.
constexpr bool MayKick(int ownVip, int otherVip, int32_t otherUser) {
    return ownVip != 0 && otherVip < ownVip && !net::IsStaffNumber(otherUser);
}

// Games of these start modes start their program as soon as the user sits (no ready button).
constexpr bool StartsOnSitting(int startMode) { return startMode == 2 || startMode == 12; }

// The leave-table rule (71) for one occupied seat: who leaves and what the others become.
enum class LeaveEffect { kStays, kLeaves, kBackToSeated, kBackToReady };
// seatsPerTable: the game's; minimum: the game's minimum players; playersLeft: int5;
// leavingSeat: int2 (99 = the whole table); seat: the occupied seat in question.
LeaveEffect LeaveTableEffect(int seatsPerTable, int minimum, int playersLeft, int leavingSeat,
                             int seat);

}  // namespace hall::room

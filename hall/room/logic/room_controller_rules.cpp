/*
 * Decides, for one occupied seat named in a leave message (71), whether its occupant leaves,
 * stays, or goes back to seated or ready, using the seat count and the players left.
 */
#include "hall/room/logic/room_controller_rules.h"

#include "net/messages/room.h"

namespace hall::room {

LeaveEffect LeaveTableEffect(int seatsPerTable, int minimum, int playersLeft, int leavingSeat,
                             int seat) {
    const bool whole = leavingSeat == net::room::kWholeTable;
    const bool thisSeat = whole || seat == leavingSeat;
    // Only 4- and 6-seat games compare the players left with the minimum; every other seat count
    // takes the last branch.
    if (seatsPerTable == 4 || seatsPerTable == 6) {
        if (playersLeft < minimum)
            return thisSeat ? LeaveEffect::kLeaves : LeaveEffect::kBackToSeated;
        return seat == leavingSeat ? LeaveEffect::kLeaves : LeaveEffect::kStays;
    }
    return thisSeat ? LeaveEffect::kLeaves : LeaveEffect::kBackToReady;
}

}  // namespace hall::room

/*
 * Decides whether a game program's join may link to a seat of one of the running games passed in.
 */
#include "centre/game/program_link.h"

namespace centre {

JoinVerdict CheckJoin(const net::dice::Join& join, const std::string& peerHost,
                      const std::optional<std::string>& hallAddress,
                      const std::vector<const JoinableGame*>& games) {
    using namespace net::dice;
    if (join.version != kProtocolVersion) return {kJoinBadVersion};
    // A missing hall address refuses the join just as a differing one does.
    if (!hallAddress || *hallAddress != peerHost) return {kJoinWrongAddress};
    // The verdict starts as no game and becomes not seated once any game matches the room and
    // table. The first seat whose user and seat number both match decides the result outright. For
    // example, the right table with a wrong seat number gives kJoinNotSeated.
    JoinVerdict verdict{kJoinNoGame};
    for (const JoinableGame* game : games) {
        if (game->roomOnCommandLine != join.room || game->table != join.table) continue;
        if (verdict.result == kJoinNoGame) verdict.result = kJoinNotSeated;
        for (const JoinableGame::Seat& seat : game->seats) {
            if (seat.user != join.userNumber || seat.seat != join.seat) continue;
            // Tickets are positive; 0 is what the other players' copies of a seating carry.
            if (seat.ticket <= 0 || seat.ticket != join.ticket) return {kJoinWrongTicket};
            if (seat.joined) return {kJoinAlreadyJoined};
            return {kJoinAccepted, game};
        }
    }
    return verdict;
}

}  // namespace centre

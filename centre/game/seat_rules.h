#pragma once
// Whether a user may take a seat: the answer code of the seat reply (67). Pure; the room
// service gathers the facts. Staff are held to none of the table rules; at a table in a game
// they may only watch.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "centre/game/room_tables.h"
#include "centre/store/room_store.h"

namespace centre {

// What the rules need to know of a user at or near the table.
struct SeatParty {
    int32_t user = 0;
    bool staff = false;
    int64_t silver = 0;
    std::string address;  // client address of the hall link
    StoredTableSettings settings;
    std::vector<int32_t> friends;  // sorted
    std::vector<int32_t> black;    // sorted
};

// The code for a request by `sitter` for (table, seat), which must be valid indexes:
// kSitStaffWatch for staff at a table in a game; kSitSeatTaken for a taken seat, a table in a
// game, or a wrong password (the table's password is asked of everybody not already at it);
// kSitTooLittleSilver below the room's minimum; kSitSameAddress when either side forbids
// sharing a table with its own address (friends exempt unless the setter limits them);
// kSitBlackListed when either side's black list forbids it; else kSitAccepted.
int32_t CheckSeatRequest(const RoomTables& tables, int32_t table, int32_t seat,
                         const std::string& offeredPassword, const SeatParty& sitter,
                         int64_t minimumSilver,
                         const std::function<const SeatParty*(int32_t user)>& occupant);

}  // namespace centre

/*
 * Decides the answer code of a seat request from the table's state and the facts about the sitter
 * and the other occupants, checking in a fixed order so that the first rule that fails gives the
 * code. The caller's callback supplies the occupants' facts; an occupant it cannot supply, or one
 * who is staff, is left out of the address and black-list checks.
 */
#include "centre/game/seat_rules.h"

#include <algorithm>

namespace centre {
namespace {

using namespace net::room;

// binary_search needs the list sorted, as SeatParty requires; on an unsorted list it may miss a
// user.
bool Lists(const std::vector<int32_t>& list, int32_t user) {
    return std::binary_search(list.begin(), list.end(), user);
}

// Whether `setter`'s address rule keeps `other` away.
bool AddressRuleForbids(const SeatParty& setter, const SeatParty& other) {
    // A setter who allows a shared address, or who has a different address, forbids nothing. On a
    // shared address, friends are exempt unless friendsLimited is set, which then keeps out
    // everyone at that address.
    if (setter.settings.allowSameAddress != 0 || setter.address != other.address) return false;
    return setter.settings.friendsLimited != 0 || !Lists(setter.friends, other.user);
}

bool BlackRuleForbids(const SeatParty& setter, const SeatParty& other) {
    return setter.settings.allowBlackListed == 0 && Lists(setter.black, other.user);
}

}  // namespace

int32_t CheckSeatRequest(const RoomTables& tables, int32_t table, int32_t seat,
                         const std::string& offeredPassword, const SeatParty& sitter,
                         int64_t minimumSilver,
                         const std::function<const SeatParty*(int32_t user)>& occupant) {
    const TableState& t = tables.table(table);
    if (t.playing) return sitter.staff ? kSitStaffWatch : kSitSeatTaken;
    const SeatHolder& wanted = t.seats.at(static_cast<size_t>(seat));
    // The sitter's own seat counts as free, so asking again for the seat already held passes this
    // step.
    if (wanted.user != 0 && wanted.user != sitter.user) return kSitSeatTaken;
    if (sitter.staff) return kSitAccepted;
    const bool alreadyHere = std::any_of(
        t.seats.begin(), t.seats.end(), [&](const SeatHolder& s) { return s.user == sitter.user; });
    // Someone already at the table, moving to another seat, is not asked for the password again.
    if (!t.password.empty() && !alreadyHere && offeredPassword != t.password) return kSitSeatTaken;
    if (sitter.silver < minimumSilver) return kSitTooLittleSilver;
    std::vector<const SeatParty*> others;
    for (const SeatHolder& s : t.seats) {
        if (s.user == 0 || s.user == sitter.user) continue;
        if (const SeatParty* o = occupant(s.user); o && !o->staff) others.push_back(o);
    }
    // Address rules are checked for all others before any black list, so a table that breaks both
    // answers kSitSameAddress.
    for (const SeatParty* o : others)
        if (AddressRuleForbids(sitter, *o) || AddressRuleForbids(*o, sitter))
            return kSitSameAddress;
    for (const SeatParty* o : others)
        if (BlackRuleForbids(sitter, *o) || BlackRuleForbids(*o, sitter)) return kSitBlackListed;
    return kSitAccepted;
}

}  // namespace centre

/*
 * Tracks which user is in which room of the served game list, and applies each room's entry
 * limits. The constructor builds one Room for each distinct (server, room) that has a matching
 * server record, keeping list order, and byKey_ maps each key to its index in rooms_. enter and
 * leave keep four things in step: the room's user set, its int16 count in entry, whereIs_ and
 * total_. counts() copies every room's entry for the count pages.
 */
#include "centre/game/room_occupancy.h"

#include <algorithm>
#include <limits>

#include "net/well_known_numbers.h"

namespace centre {

// With no game record there are zero seats, so places is 0 and every non-staff entry is refused as
// full. Example: 10 tables of 4 seats give 40 places, and a room parameter of 50 needs 20 × 50 =
// 1000 silver.
RoomLimits LimitsOf(const gamelist::RoomEntry& room, const gamelist::GameEntry* game) {
    RoomLimits limits;
    const int32_t seats = game ? game->seatsPerTable : 0;
    limits.places = static_cast<int32_t>(room.tableCount) * seats;
    limits.minimumSilver = kSilverPerStake * room.roomParameter;
    return limits;
}

RoomOccupancy::RoomOccupancy(const gamelist::GameList& list) {
    for (const auto& record : list.rooms) {
        const bool served = std::any_of(list.servers.begin(), list.servers.end(), [&](auto& s) {
            return s.gameId == record.gameId && s.serverId == record.serverId;
        });
        const RoomKey key{record.serverId, record.roomId};
        // A room no server serves is skipped. A repeated key is skipped too, so the first record
        // wins.
        if (!served || byKey_.contains(key)) continue;
        const gamelist::GameEntry* game = nullptr;
        for (const auto& g : list.games)
            if (g.id == record.gameId) {
                game = &g;
                break;
            }
        Room room;
        // The count starts at 0. The category falls back to 0 when the game record is missing.
        room.entry = {record.gameId, static_cast<int16_t>(game ? game->categoryId : 0),
                      record.serverId, static_cast<int16_t>(record.roomId), 0};
        room.limits = LimitsOf(record, game);
        byKey_[key] = rooms_.size();
        rooms_.push_back(std::move(room));
    }
}

EntryResult RoomOccupancy::enter(int32_t user, RoomKey key, int64_t silver) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) return EntryResult::kUnknownRoom;
    // A user can be in one room only and must leave it before entering another, even the same
    // room.
    if (whereIs_.contains(user)) return EntryResult::kInAnotherRoom;
    Room& room = rooms_[found->second];
    // Staff numbers skip both the place limit and the silver limit, but not the int16 cap below.
    if (!net::IsStaffNumber(user)) {
        if (static_cast<int32_t>(room.users.size()) >= room.limits.places)
            return EntryResult::kFull;
        if (silver < room.limits.minimumSilver) return EntryResult::kTooLittleSilver;
    }
    // A count page holds int16 numbers: a room stops growing before it would wrap.
    if (room.entry.count == std::numeric_limits<int16_t>::max()) return EntryResult::kFull;
    room.users.insert(user);
    room.entry.count = static_cast<int16_t>(room.users.size());
    whereIs_[user] = key;
    ++total_;
    return EntryResult::kEntered;
}

std::optional<RoomKey> RoomOccupancy::leave(int32_t user) {
    auto found = whereIs_.find(user);
    if (found == whereIs_.end()) return std::nullopt;
    // The key is copied out before the erase, because found is invalid afterwards.
    const RoomKey key = found->second;
    whereIs_.erase(found);
    // Every key in whereIs_ was found in byKey_ by enter, so at() finds it.
    Room& room = rooms_[byKey_.at(key)];
    room.users.erase(user);
    room.entry.count = static_cast<int16_t>(room.users.size());
    --total_;
    return key;
}

std::optional<RoomKey> RoomOccupancy::roomOf(int32_t user) const {
    auto found = whereIs_.find(user);
    if (found == whereIs_.end()) return std::nullopt;
    return found->second;
}

const RoomLimits* RoomOccupancy::limits(RoomKey key) const {
    auto found = byKey_.find(key);
    // Returns a pointer into rooms_. rooms_ only grows in the constructor, so the pointer stays
    // valid for the object's life.
    return found == byKey_.end() ? nullptr : &rooms_[found->second].limits;
}

int32_t RoomOccupancy::count(RoomKey key) const {
    auto found = byKey_.find(key);
    return found == byKey_.end() ? 0 : static_cast<int32_t>(rooms_[found->second].users.size());
}

std::vector<RoomCount> RoomOccupancy::counts() const {
    std::vector<RoomCount> result;
    result.reserve(rooms_.size());
    for (const Room& room : rooms_) result.push_back(room.entry);
    return result;
}

}  // namespace centre

#pragma once
// Who is in which room of the served game list, with each room's entry limits. One object for
// all game servers of the centre, so a user is in at most one room anywhere and the login
// server's count pages show the same numbers the game servers announce. Loop thread only.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "centre/login/online_counts.h"
#include "formats/gamelist_format.h"

namespace centre {

// A room is found by (server, room) alone: server ids are unique across games.
struct RoomKey {
    int32_t server = 0;
    int32_t room = 0;
    auto operator<=>(const RoomKey&) const = default;
};

// Entry limits of a room, from its records: places = tables x seats per table of the game;
// a user needs kSilverPerStake times the room's parameter (the stake the game program is
// given) in silver. Staff numbers are held to neither.
inline constexpr int64_t kSilverPerStake = 20;
struct RoomLimits {
    int32_t places = 0;
    int64_t minimumSilver = 0;
};
RoomLimits LimitsOf(const gamelist::RoomEntry& room, const gamelist::GameEntry* game);

enum class EntryResult { kEntered, kUnknownRoom, kFull, kTooLittleSilver, kInAnotherRoom };

class RoomOccupancy {
  public:
    // Every room whose (game, server) has a server record; a repeated (server, room) keeps
    // its first record.
    explicit RoomOccupancy(const gamelist::GameList& list);

    EntryResult enter(int32_t user, RoomKey room, int64_t silver);
    // The room the user was in, now left; nullopt when in none.
    std::optional<RoomKey> leave(int32_t user);

    std::optional<RoomKey> roomOf(int32_t user) const;
    const RoomLimits* limits(RoomKey room) const;
    int32_t count(RoomKey room) const;
    int32_t total() const { return total_; }
    // One entry per room, in list order, with the game's category: the count pages' source.
    std::vector<RoomCount> counts() const;

  private:
    struct Room {
        RoomCount entry;  // count kept current
        RoomLimits limits;
        std::set<int32_t> users;
    };
    std::vector<Room> rooms_;             // list order
    std::map<RoomKey, size_t> byKey_;     // index into rooms_
    std::map<int32_t, RoomKey> whereIs_;  // user -> room
    int32_t total_ = 0;
};

}  // namespace centre

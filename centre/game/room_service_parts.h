#pragma once
// The inside of RoomService, shared by its source files.
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "centre/game/room_service.h"

namespace centre {

class RoomService::Operation {
  public:
    explicit Operation(RoomService& s) : s_(s) { ++s_.depth_; }
    ~Operation() {
        if (--s_.depth_ == 0) s_.finishOperation();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

  private:
    RoomService& s_;
};

struct RoomService::Member {
    int32_t user = 0;
    RoomKey room;
    uint8_t slot = 0;  // route slot of the user's 25
    RoomLink link;
    SeatParty party;       // number, staff, silver, address, settings, lists
    std::string nickname;  // GBK
    int32_t face = 1;
    uint8_t vip = 0;  // tier in force
    GameFigures figures;
    std::string gang, post;  // GBK
    int32_t table = -1, seat = -1;
    bool stateSent = false;  // the room's state went out for this 25
    bool waitingForSeat = false;
    std::optional<std::chrono::steady_clock::time_point> idleSince;
};

struct RoomService::Room {
    RoomKey key;
    int32_t kind = 0;
    int32_t game = 0;
    std::string gameName;  // UTF-8
    int64_t stake = 0;
    int64_t minimumSilver = 0;
    // The game's start mode 2 or 12: the hall shows no ready button and starts the program
    // when the player sits, so sitting down counts as being ready.
    bool readyOnSitting = false;
    RoomTables tables;
    std::map<int32_t, Member*> members;  // by user; owned by members_

    Room(RoomKey k, int32_t tableCount, int32_t seats, int32_t minPlayers)
        : key(k), tables(tableCount, seats, minPlayers) {}
    bool serverSeats() const { return kind == 2 || kind == 3 || kind == 5; }
    bool match() const { return kind == 2 || kind == 3; }
};

}  // namespace centre

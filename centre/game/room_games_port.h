/*
 * Passes each TableGamePort call from the room service through unchanged to the TableGames it was
 * built with. That TableGames object is held by reference, not owned, so it must outlive this
 * port.
 */
#pragma once
// The rooms' port to the table games of the running centre.
#include "centre/game/room_service.h"
#include "centre/game/table_games.h"

namespace centre {

class RoomGamesPort : public TableGamePort {
  public:
    explicit RoomGamesPort(TableGames& games) : games_(games) {}
    bool start(RoomKey room, int32_t table, int64_t stake,
               std::vector<SeatedPlayer> players) override {
        // The players vector is moved on rather than copied a second time.
        return games_.start(room, table, stake, std::move(players));
    }
    void abandon(RoomKey room, int32_t table) override { games_.abandon(room, table); }
    bool playerLeft(RoomKey room, int32_t table, int32_t user) override {
        return games_.playerLeft(room, table, user);
    }

  private:
    TableGames& games_;
};

}  // namespace centre

#pragma once
// One hall's link to a game server: the login (136 -> 137), then room entry (31 -> 69),
// leaving (41) and heartbeats (82). Losing the link leaves the room.
#include <cstdint>
#include <optional>

#include "centre/core/connection_handler.h"
#include "centre/game/room_occupancy.h"
#include "formats/gamelist_format.h"
#include "net/messages.h"

namespace centre {

class GameServers;

class GameServerConnection : public ConnectionHandler {
  public:
    GameServerConnection(GameServers& servers, gamelist::ServerEntry server);

    void onPacket(Connection& connection, const net::Packet& received) override;
    void onClosed(Connection& connection) override;

  private:
    void handleLogin(Connection& connection, const net::Packet& received);
    void loginChecked(Connection& connection, const net::Packet& request,
                      std::optional<int32_t> accountNumber, const std::string& password,
                      bool matches);
    void handleEnter(Connection& connection, const net::Packet& received);
    void handleLeave(Connection& connection);
    void handleRoomRequest(Connection& connection, const net::Packet& received);

    GameServers& servers_;
    gamelist::ServerEntry server_;
    bool loginStarted_ = false;
    std::optional<int32_t> user_;  // logged in as
    bool programLink_ = false;     // a game program's link, served by the table games
};

}  // namespace centre

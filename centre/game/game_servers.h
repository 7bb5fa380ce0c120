#pragma once
// The centre's game servers: one listener per server record of the served game list, all on
// the centre's loop. They log users in (136 -> 137), let them into rooms (31 -> 69), tell
// every lobby of a server when a room's count changes (68), start games (64) and let users
// leave (41, or by losing the link). Loop thread only.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/core/connection_limits.h"
#include "centre/game/room_occupancy.h"
#include "centre/login/login_guards.h"
#include "centre/login/request_rate_limit.h"
#include "centre/service/silver_notifier.h"
#include "formats/gamelist_format.h"
#include "net/messages/room_entry.h"

namespace centre {

class Connection;
class Listener;
class TableGames;
class RoomService;
class LoginService;
class AccountStore;

// A game-server connection that sends no frame for this long is closed (the hall's heartbeat
// comes every 60 s).
inline constexpr std::chrono::minutes kGameIdleTimeout{3};

// Room entries allowed per client address and minute; each one is announced to every lobby
// of the server, so a client flipping in and out cannot flood them.
inline constexpr size_t kRoomEntriesPerMinute = 30;

inline constexpr std::chrono::seconds kRoomTickPeriod{5};

// The port of a server record in the normal run: the base port + the server id (ids are
// 1..255 and unique across games).
int GameServerPort(int basePort, int serverId);

struct GameServerSettings {
    std::string webBase;  // "http://host:port", for links in refusal texts
    std::chrono::milliseconds idleTimeout = kGameIdleTimeout;
};

class GameServers : public SilverNotifier {
  public:
    GameServers(asio::io_context& loop, const gamelist::GameList& list, LoginService& logins,
                AccountStore& accounts, LoginGuards& guards, ConnectionLimits* limits,
                GameServerSettings settings);
    ~GameServers();

    // Binds one listener per server record: basePort 0 = free ports, else
    // GameServerPort(basePort, id). Throws std::runtime_error when a port cannot be bound.
    void open(const std::string& address, int basePort);
    // Stops accepting and closes every connection.
    void stop();

    // The port bound for a server id; 0 when it has none.
    int portOf(int serverId) const;
    // The list with each server record's port set to the port bound for it, and its address
    // set to `host` when that is a dotted IPv4 address (what the record can hold).
    gamelist::GameList withBoundPorts(const gamelist::GameList& list,
                                      const std::string& host) const;

    RoomOccupancy& occupancy() { return occupancy_; }
    const RoomOccupancy& occupancy() const { return occupancy_; }

    // Tells the user's lobby that the game at (table, seat) of the user's room starts (64).
    // False when the user is in no room.
    bool startGame(int32_t userNumber, int32_t table, int32_t seat);
    // Tells every hall link of the user that the wallet now holds `silver` (101).
    void notifySilver(int32_t userNumber, int64_t silver) override;
    // The client address of the game-server link through which the user is in a room.
    std::optional<std::string> roomHolderAddress(int32_t userNumber) const;

    // Called with the user and the room left, whenever a user leaves a room (41 or a lost
    // link); the chat server closes that user's room chat.
    void setLeaveObserver(std::function<void(int32_t, RoomKey)> observer) {
        leaveObserver_ = std::move(observer);
    }

    // The table games that take over connections whose first packet is a program join.
    void setTableGames(TableGames* games) { tableGames_ = games; }
    TableGames* tableGames() { return tableGames_; }
    // The rooms' tables and users (25 and the room requests after it); idle players are
    // looked at every kRoomTickPeriod.
    void setRooms(RoomService* rooms);
    RoomService* rooms() { return rooms_; }

    // For the connections of one server.
    LoginService& logins() { return logins_; }
    AccountStore& accounts() { return accounts_; }
    LoginGuards& guards() { return guards_; }
    RequestRateLimit& roomEntries() { return roomEntries_; }
    const GameServerSettings& settings() const { return settings_; }
    void lobbyOpened(int32_t serverId, Connection& connection, int32_t userNumber);
    void lobbyClosed(int32_t serverId, Connection& connection);
    // Lets the user in (or says why not); the caller answers, then announces the entry.
    EntryResult enterRoom(int32_t serverId, Connection& connection, int32_t userNumber,
                          RoomKey room, int64_t silver);
    void announceEntry(RoomKey room, int32_t userNumber) { announce(room, userNumber, false); }
    // Takes the user out of its room; with `via`, only when the user is in it through that
    // link (a link the user has since been moved off leaves nothing).
    void leaveRoom(int32_t userNumber, const Connection* via = nullptr);
    // True when the user is in a room through this link.
    bool holdsRoom(int32_t userNumber, const Connection& connection) const;
    // The user's game-server login was accepted on `connection`: a room held through another
    // link is left, and that link's hall told so (199 kind 3).
    void loggedIn(int32_t userNumber, const Connection& connection);

  private:
    // Sends the room's count update (68) to every lobby of the room's server.
    void announce(RoomKey room, int32_t userNumber, bool left);
    void armRoomTick();

    asio::io_context& loop_;
    gamelist::GameList list_;
    LoginService& logins_;
    AccountStore& accounts_;
    LoginGuards& guards_;
    ConnectionLimits* limits_;
    GameServerSettings settings_;
    RoomOccupancy occupancy_;
    RequestRateLimit roomEntries_;
    std::map<int32_t, std::unique_ptr<Listener>> listeners_;          // by server id
    std::map<int32_t, std::map<Connection*, int32_t>> lobbies_;       // server -> lobby -> user
    std::map<int32_t, std::pair<int32_t, Connection*>> roomHolders_;  // user -> server, lobby
    std::function<void(int32_t, RoomKey)> leaveObserver_;
    TableGames* tableGames_ = nullptr;  // not owned
    RoomService* rooms_ = nullptr;      // not owned
    asio::steady_timer roomTicks_;
};

}  // namespace centre

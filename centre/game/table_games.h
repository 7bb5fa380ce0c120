#pragma once
// The dice game of every table: the room side starts a game when a table plays, the players'
// game programs join it over the game server's port and roll in turn (the server deals the
// dice), and the outcome goes back to the room side, which moves the silver. One game per
// (room, table). Loop thread only.
//
// Rules: players roll two dice in seat order; the highest total wins. Players tied for the
// highest total roll again among themselves, in seat order, until one total is highest. The
// winner takes the stake from every other player. A player whose program has not joined
// within joinTimeout of the start, or does not roll within turnTimeout of its turn, is rolled
// for by the server. A player who leaves the table loses the stake and rolls no more; when
// one player is left, that player wins.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/game/room_occupancy.h"
#include "formats/gamelist_format.h"
#include "net/packet.h"

namespace centre {

class Connection;

struct SeatedPlayer {
    int32_t user = 0;
    int32_t seat = 0;
    std::string name;    // UTF-8
    int32_t ticket = 0;  // the seating's game value; the program sends it back when it joins
};

struct SeatResult {
    int32_t user = 0;
    int32_t seat = 0;
    int64_t silverDelta = 0;
    bool won = false;
    int32_t total = 0;  // the player's last total (0 when it never rolled)
};

struct GameOutcome {
    RoomKey room;
    int32_t table = 0;
    std::vector<SeatResult> seats;  // in seat order
};

// What the games need to know of a game server: its game number (for the records) and the
// room base that the hall subtracts from the room number it gives the game program.
struct GameServerFacts {
    int32_t gameNumber = 0;
    int32_t roomBase = 0;
};

struct TableGameSettings {
    std::chrono::milliseconds joinTimeout{15000};
    std::chrono::milliseconds turnTimeout{20000};
    // By server id; a server missing here has game number 0 and room base 0.
    std::map<int32_t, GameServerFacts> servers;
    // Where finished games are recorded (see formats/dice_record.h for the layout under it);
    // empty = not recorded.
    std::filesystem::path recordFolder;
    // The client address (no port) of the user's hall link to the game server; a program is
    // accepted only from that address. Unset, or nullopt for the user: refused.
    std::function<std::optional<std::string>(int32_t user)> hallAddressOf;
    // Throws one die (1..6). Unset: libsodium's uniform random numbers. Tests fix the dice.
    std::function<int32_t()> throwDie;
};

class TableGames {
  public:
    TableGames(asio::io_context& loop, TableGameSettings settings,
               std::function<void(const GameOutcome&)> finished);
    ~TableGames();
    TableGames(const TableGames&) = delete;
    TableGames& operator=(const TableGames&) = delete;

    // Starts the table's game with 2 to 6 players at distinct seats 0..5. False (and nothing
    // changes) when a game already runs at that table or the players do not fit.
    bool start(RoomKey room, int32_t table, int64_t stake, std::vector<SeatedPlayer> players);
    // The table was reset or emptied: the game ends without an outcome; joined programs are
    // told so.
    void abandon(RoomKey room, int32_t table);
    // The user left the table during its game: the user loses (see the rules above). False
    // when no running game at that table has the user.
    bool playerLeft(RoomKey room, int32_t table, int32_t user);
    bool running(RoomKey room, int32_t table) const;

    // A game-server connection whose first packet is a game-program join is handed over here:
    // every later packet of it goes to onProgramPacket, and its closing to onProgramClosed.
    bool isProgramJoin(const net::Packet& packet) const;
    void onProgramPacket(Connection& connection, const net::Packet& packet);
    void onProgramClosed(Connection& connection);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The facts of every server record of a game list, by server id.
std::map<int32_t, GameServerFacts> ServerFactsOf(const gamelist::GameList& list);

}  // namespace centre

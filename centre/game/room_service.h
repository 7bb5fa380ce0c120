#pragma once
// The room side of the game servers: for every room, its tables (centre/game/room_tables.h)
// and the users who opened its page (25), each with the route slot its 25 came with, its
// figures, settings and lists. It answers the room's requests, tells the room what changes,
// starts a table's game when everybody there is ready and books the outcome. Every request is
// checked against the user it comes from: the user acts only for itself, only in its own room,
// and only at tables and seats that exist. Loop thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/game/room_occupancy.h"
#include "centre/game/room_tables.h"
#include "centre/game/seat_rules.h"
#include "centre/game/table_games.h"
#include "centre/login/request_rate_limit.h"
#include "centre/store/room_store.h"
#include "formats/gamelist_format.h"
#include "net/packet.h"

namespace centre {

class AccountStore;

// What the rooms need of the games at their tables (TableGames in the running centre).
class TableGamePort {
  public:
    virtual ~TableGamePort() = default;
    virtual bool start(RoomKey room, int32_t table, int64_t stake,
                       std::vector<SeatedPlayer> players) = 0;
    virtual void abandon(RoomKey room, int32_t table) = 0;
    virtual bool playerLeft(RoomKey room, int32_t table, int32_t user) = 0;
};

// How a user in a room is reached: its game link, and the client address of that link.
struct RoomLink {
    std::function<void(net::Packet&)> send;
    std::string address;
};

struct RoomServiceSettings {
    // A seated player who does not get ready while everybody else at the table is ready is
    // stood up after this long.
    std::chrono::seconds idleAtReadyTable{60};
    // Seat requests (39, 74, 28, 29) per user in a window; more are dropped.
    size_t seatRequests = 20;
    std::chrono::seconds seatWindow{10};
    // Other room requests (25, 119, 121, lists, kicks) per user and minute.
    size_t otherRequests = 60;
    // Sent as a notice (141) when a user opens a room page; empty = none. UTF-8.
    std::string welcomeNotice;
};

class RoomService {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RoomService(const gamelist::GameList& list, AccountStore& accounts, RoomStore& store,
                TableGamePort& games, RoomServiceSettings settings = {},
                Clock clock = std::chrono::steady_clock::now);
    ~RoomService();

    static bool IsRoomRequest(int32_t type);
    // A 25 from a user whom the entry rules let into `room` (the caller checks that).
    void open(int32_t user, RoomKey room, const net::Packet& request, RoomLink link);
    // Any other room request (IsRoomRequest) of a user; ignored unless the user opened a room.
    void handle(int32_t user, const net::Packet& request);
    // The user left the room (41, the link lost): stood up (losing a running game) and gone.
    void leave(int32_t user);
    // The same account logged in from another hall: told (199 kind 3), then as leave().
    void loggedInElsewhere(int32_t user);
    // A game ended: the silver and figures are booked in one transaction, then the room is told.
    void finished(const GameOutcome& outcome);
    // Every table of the room emptied (games abandoned); the room is told (72).
    void resetTables(RoomKey room);
    // Stands up players idle at a ready table; call every few seconds.
    void tick();
    // The user's wallet changed outside a game (a paid chat line, the service centre): the
    // room the user is in, the user included, is told the new figures (101).
    void walletChanged(int32_t user, int64_t silver);
    // Sends a notice (141) to one user in a room; false when the user is in none.
    bool notice(int32_t user, const std::string& textUtf8, const std::string& link = "NULL");

    // Read-only views, for tests and tools.
    bool opened(int32_t user) const { return members_.contains(user); }
    const RoomTables* tables(RoomKey room) const;
    std::optional<std::pair<int32_t, int32_t>> seatOf(int32_t user) const;

  private:
    struct Member;
    struct Room;

    Member* memberOf(int32_t user);
    Room* roomOf(const Member& m);
    void loadMember(Member& m);
    void refreshSilver(Member& m);
    void sendTo(Member& m, net::Packet& message);
    void replyTo(Member& m, const net::Packet& request, net::Packet& message);
    // Runs `each` for every member of the room (members who leave meanwhile are skipped).
    void toRoom(Room& room, const std::function<void(Member&)>& each);
    net::room::SeatEvent seatEventOf(const Room& room, const Member& m, int32_t table,
                                     int32_t seat) const;
    net::room::UserFigures figuresOf(const Member& m) const;
    net::room::RoomUserEntry entryOf(const Member& m, bool own) const;

    void sendRoomState(Member& m, const net::Packet& request);
    void sit(Member& m, const net::Packet& request);
    void autoSeat(Member& m);
    void seatAt(Room& room, Member& m, int32_t table, int32_t seat);
    void ready(Member& m, const net::Packet& request);
    void markReady(Room& room, Member& m);
    void standUp(Room& room, Member& m);
    void changeSettings(Member& m, const net::Packet& request);
    void changeList(Member& m, const net::Packet& request);
    void kick(Member& m, const net::Packet& request);
    void tryStart(Room& room, int32_t table);
    void seatWaiting(Room& room);
    void broadcastFigures(Room& room, Member& m);
    void removeMember(int32_t user);
    void leaveNow(int32_t user);
    // A send may close a link, and closing a link leaves the room: such leaves wait until
    // the operation in progress is done.
    class Operation;
    void finishOperation();

    AccountStore& accounts_;
    RoomStore& store_;
    TableGamePort& games_;
    RoomServiceSettings settings_;
    Clock clock_;
    RequestRateLimit seatLimit_;
    RequestRateLimit otherLimit_;
    std::map<RoomKey, std::unique_ptr<Room>> rooms_;
    std::map<int32_t, std::unique_ptr<Member>> members_;  // users who opened a room page
    int depth_ = 0;                                       // operations in progress
    std::vector<int32_t> pendingLeaves_;
};

}  // namespace centre

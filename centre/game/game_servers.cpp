/*
 * Runs one listener per game-list server record and keeps the state that the connections of all
 * servers share: the lobby links of each server, the link through which each user holds a room,
 * the room occupancy counts and a repeating room tick. enterRoom records the holding link only
 * after occupancy accepts the user. leaveRoom undoes that entry, drops the user from the
 * RoomService, announces the new counts to every lobby of the server and calls the leave observer.
 * Ticks, wallet changes and logins elsewhere reach the rooms only after setRooms has been given a
 * RoomService.
 */
#include "centre/game/game_servers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "centre/core/connection.h"
#include "centre/core/listener.h"
#include "centre/core/log.h"
#include "centre/game/game_server_connection.h"
#include "centre/game/room_service.h"
#include "centre/store/account_store.h"
#include "net/gbk.h"
#include "net/service/service_messages.h"

namespace centre {

// For example, base port 4000 and server id 7 give port 4007.
int GameServerPort(int basePort, int serverId) { return basePort + serverId; }

// The room-entry limit counts kRoomEntriesPerMinute per one-minute window. The room timer is
// created on the loop here but is not armed until setRooms is called.
GameServers::GameServers(asio::io_context& loop, const gamelist::GameList& list,
                         LoginService& logins, AccountStore& accounts, LoginGuards& guards,
                         ConnectionLimits* limits, GameServerSettings settings)
    : loop_(loop),
      list_(list),
      logins_(logins),
      accounts_(accounts),
      guards_(guards),
      limits_(limits),
      settings_(std::move(settings)),
      occupancy_(list),
      roomEntries_(kRoomEntriesPerMinute, std::chrono::minutes(1)),
      roomTicks_(loop) {}

// stop() cancels the room tick and stops every listener before the members are destroyed.
GameServers::~GameServers() { stop(); }

void GameServers::open(const std::string& address, int basePort) {
    // Ids that already have a listener are skipped, so calling open again binds only records that
    // are new.
    for (const auto& server : list_.servers) {
        if (listeners_.contains(server.serverId)) continue;  // a repeated id keeps its first
        auto listener = std::make_unique<Listener>(
            loop_, "game" + std::to_string(server.serverId),
            [this, server] { return std::make_unique<GameServerConnection>(*this, server); });
        listener->setIdleTimeout(settings_.idleTimeout);
        listener->setLimits(limits_);
        // With basePort 0, every listener asks for port 0 and the system picks one; the log line
        // below reports the port that was actually bound.
        const int port = basePort == 0 ? 0 : GameServerPort(basePort, server.serverId);
        // This throws on the first failure. Listeners opened before it stay in listeners_, and the
        // listener that failed is destroyed.
        if (auto error = listener->open(address, port))
            throw std::runtime_error("cannot listen for game server " +
                                     std::to_string(server.serverId) + " on " + address + ":" +
                                     std::to_string(port) + ": " + error.message());
        LogInfo("game server " + std::to_string(server.serverId) + " on port " +
                std::to_string(listener->port()));
        listeners_[server.serverId] = std::move(listener);
    }
}

void GameServers::stop() {
    roomTicks_.cancel();
    for (auto& [id, listener] : listeners_) listener->stop();
}

// Replacing the rooms cancels any pending tick, and a null pointer leaves no tick running.
void GameServers::setRooms(RoomService* rooms) {
    rooms_ = rooms;
    roomTicks_.cancel();
    if (rooms_) armRoomTick();
}

// Each tick re-arms the timer, giving one RoomService::tick every kRoomTickPeriod. The chain ends
// on a cancellation error or once rooms_ has been cleared.
void GameServers::armRoomTick() {
    roomTicks_.expires_after(kRoomTickPeriod);
    roomTicks_.async_wait([this](std::error_code ec) {
        if (ec || !rooms_) return;
        rooms_->tick();
        armRoomTick();
    });
}

int GameServers::portOf(int serverId) const {
    auto found = listeners_.find(serverId);
    return found == listeners_.end() ? 0 : found->second->port();
}

// Works on a copy of the list. A port is replaced only where a listener exists. The host replaces
// every record's address only when it parses as IPv4 and is shorter than kIpWidth; a host name
// fails the parse and leaves all addresses as they are.
gamelist::GameList GameServers::withBoundPorts(const gamelist::GameList& list,
                                               const std::string& host) const {
    gamelist::GameList served = list;
    std::error_code ec;
    asio::ip::make_address_v4(host, ec);
    const bool dotted = !ec && host.size() < gamelist::kIpWidth;
    for (auto& server : served.servers) {
        if (const int port = portOf(server.serverId)) server.port = static_cast<uint16_t>(port);
        if (dotted) server.ip = host;
    }
    return served;
}

// Opening the same connection again for a server overwrites the user it carries.
void GameServers::lobbyOpened(int32_t serverId, Connection& connection, int32_t userNumber) {
    lobbies_[serverId][&connection] = userNumber;
}

// The server's inner map remains even after its last lobby is erased.
void GameServers::lobbyClosed(int32_t serverId, Connection& connection) {
    auto found = lobbies_.find(serverId);
    if (found != lobbies_.end()) found->second.erase(&connection);
}

EntryResult GameServers::enterRoom(int32_t serverId, Connection& connection, int32_t userNumber,
                                   RoomKey room, int64_t silver) {
    // A server lets users into its own rooms only.
    if (room.server != serverId) return EntryResult::kUnknownRoom;
    // Only kEntered records the holder. Assigning it replaces any earlier holder stored for the
    // user.
    const EntryResult result = occupancy_.enter(userNumber, room, silver);
    if (result != EntryResult::kEntered) return result;
    roomHolders_[userNumber] = {serverId, &connection};
    return result;
}

// The check compares connection identity by pointer, not by peer address.
bool GameServers::holdsRoom(int32_t userNumber, const Connection& connection) const {
    auto holder = roomHolders_.find(userNumber);
    return holder != roomHolders_.end() && holder->second.second == &connection;
}

// Nothing happens when the user holds no room or holds it through this same link. Otherwise the
// rooms hear loggedInElsewhere while the user is still a member there, before leaveRoom removes
// the user.
void GameServers::loggedIn(int32_t userNumber, const Connection& connection) {
    auto holder = roomHolders_.find(userNumber);
    if (holder == roomHolders_.end() || holder->second.second == &connection) return;
    if (rooms_) rooms_->loggedInElsewhere(userNumber);
    leaveRoom(userNumber);
}

void GameServers::leaveRoom(int32_t userNumber, const Connection* via) {
    // With no via, the user leaves unconditionally; with a via, only the link that holds the room
    // can make the user leave.
    if (via && !holdsRoom(userNumber, *via)) return;
    const auto room = occupancy_.leave(userNumber);
    // The holder entry is erased only after occupancy confirms that the user was in a room.
    if (!room) return;
    roomHolders_.erase(userNumber);
    if (rooms_) rooms_->leave(userNumber);
    // Occupancy has already dropped the user, so the update carries the counts after leaving.
    announce(*room, userNumber, true);
    if (leaveObserver_) leaveObserver_(userNumber, *room);
}

// The counts are read at call time. Each copy of the update is addressed to the lobby's own user
// number, not to the user who entered or left.
void GameServers::announce(RoomKey room, int32_t userNumber, bool left) {
    net::room_entry::CountUpdate update;
    update.server = room.server;
    update.room = room.room;
    update.total = occupancy_.total();
    update.roomCount = occupancy_.count(room);
    update.userNumber = userNumber;
    update.left = left;
    auto found = lobbies_.find(room.server);
    if (found == lobbies_.end()) return;
    for (auto& [lobby, user] : found->second) {
        net::RoomCountUpdate message = net::room_entry::ToLayout(update);
        message.userNumber = user;
        lobby->send(message);
    }
}

bool GameServers::startGame(int32_t userNumber, int32_t table, int32_t seat) {
    auto holder = roomHolders_.find(userNumber);
    const auto room = occupancy_.roomOf(userNumber);
    // Both a recorded holding link and an occupancy room are needed to start a game. The start
    // goes out on the holding link, and the nickname stays at its default when no account is
    // found.
    if (holder == roomHolders_.end() || !room) return false;
    net::room_entry::GameStart start;
    start.table = table;
    start.seat = seat;
    start.server = room->server;
    start.room = room->room;
    start.userNumber = userNumber;
    if (auto account = accounts_.findByNumber(userNumber))
        start.nickname = net::Utf8ToGbk(account->nickname);
    net::GameStartMessage message = net::room_entry::ToLayout(start);
    message.userNumber = userNumber;
    holder->second.second->send(message);
    return true;
}

void GameServers::notifySilver(int32_t userNumber, int64_t silver) {
    // Collected first: a send may close a link, which edits the lobby tables.
    std::vector<std::shared_ptr<Connection>> links;
    for (auto& [server, lobbies] : lobbies_)
        for (auto& [connection, user] : lobbies)
            if (user == userNumber) links.push_back(connection->shared_from_this());
    // For example, a silver of 5,000,000,000 is shown as 2147483647, while the rooms receive the
    // unclamped value.
    const auto shown = static_cast<int32_t>(std::clamp<int64_t>(
        silver, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    for (const auto& link : links) {
        // A link closed by an earlier send in this loop is skipped.
        if (!link->isOpen()) continue;
        auto update = net::service::ToLayout(net::service::SilverUpdate{userNumber, shown});
        update.userNumber = userNumber;
        link->send(update);
    }
    // The room's user lists show the new silver too.
    if (rooms_) rooms_->walletChanged(userNumber, silver);
}

// Returns the peer host of the link that holds the user's room.
std::optional<std::string> GameServers::roomHolderAddress(int32_t userNumber) const {
    auto holder = roomHolders_.find(userNumber);
    if (holder == roomHolders_.end()) return std::nullopt;
    return holder->second.second->peerHost();
}

}  // namespace centre

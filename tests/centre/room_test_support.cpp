/*
 * Builds RoomService fixtures: RoomGameList supplies one game on one server with three rooms, and
 * RoomFixture wires the service to a SQLite file in a temporary directory, the account and room
 * stores, a recording fake for table games, and a clock it owns. Each request is packed, copied as
 * if received and unpacked before it reaches the service, and each outgoing message goes through
 * the same steps into a per-user Inbox. A user must be opened before send, because open records
 * the route slot that send reuses and installs the link that fills the inbox.
 */
#include "tests/centre/room_test_support.h"

#include <algorithm>

namespace centre_test {

// Room 1 gets kind 0, room 2 kind 5 and room 3 kind 2; all three share the table count and use
// kStake as their parameter.
gamelist::GameList RoomGameList(int tables, uint8_t startMode) {
    gamelist::GameList list;
    gamelist::GameEntry game;
    game.id = 1;
    game.name = "骰子";
    game.seatsPerTable = 4;
    game.minPlayers = 2;
    game.gameKind = startMode;
    list.games.push_back(game);
    gamelist::ServerEntry server;
    server.gameId = 1;
    server.serverId = 1;
    list.servers.push_back(server);
    for (uint16_t id = 1; id <= 3; ++id) {
        gamelist::RoomEntry room;
        room.gameId = 1;
        room.serverId = 1;
        room.roomId = id;
        room.tableCount = static_cast<uint16_t>(tables);
        room.roomParameter = kStake;
        room.roomKind = id == 1 ? 0 : id == 2 ? 5 : 2;
        list.rooms.push_back(room);
    }
    return list;
}

size_t Inbox::count(int32_t type) const {
    return static_cast<size_t>(std::count_if(packets.begin(), packets.end(),
                                             [&](const net::Packet& p) { return p.type == type; }));
}

// The service is built last, from stores and fakes declared before it; its clock returns now, so a
// test moves time by assigning to now.
RoomFixture::RoomFixture(int tables, centre::RoomServiceSettings settings, uint8_t startMode)
    : db(dir.path() / "c.sqlite"),
      rooms(RoomGameList(tables, startMode), accounts, store, games, std::move(settings),
            [this] { return now; }) {}

RoomFixture::~RoomFixture() = default;

void RoomFixture::addAccount(int32_t number, const std::string& nickname, int64_t silver,
                             int tier) {
    centre::Account a;
    a.number = number;
    a.name = "user" + std::to_string(number);
    a.nickname = nickname;
    a.passwordHash = "x";
    a.silver = silver;
    a.memberTier = tier;
    // A far-off expiry date for any tier above 0, and none for plain accounts.
    a.memberExpiry = tier ? "2999-12-31" : "";
    accounts.insertWithNumber(a);
}

Inbox& RoomFixture::open(int32_t user, centre::RoomKey room, uint8_t slot,
                         const std::string& address) {
    // Kept so that later sends reuse the slot of this open.
    slots_[user] = slot;
    centre::RoomLink link;
    link.address = address;
    // Each outgoing message is packed, and an unpacked copy of its bytes is stored, so tests read
    // what a hall would receive.
    link.send = [this, user](net::Packet& message) {
        message.packHeader();
        net::Packet copy;
        copy.copyReceived(message);
        copy.unpackHeader();
        inboxes_[user].packets.push_back(copy);
    };
    auto request = net::room::OpenRoomRequest(user, {room.server, room.room});
    request.routeSlot = slot;
    request.packHeader();
    net::Packet received;
    received.copyReceived(request);
    received.unpackHeader();
    rooms.open(user, room, received, std::move(link));
    return inboxes_[user];
}

void RoomFixture::send(int32_t user, net::Packet& request, std::optional<uint8_t> slot) {
    // A user never opened gets slot 0 here, because the map's operator[] inserts a zero.
    request.routeSlot = slot ? *slot : slots_[user];
    request.packHeader();
    net::Packet received;
    received.copyReceived(request);
    received.unpackHeader();
    rooms.handle(user, received);
}

void RoomFixture::sit(int32_t user, int32_t table, int32_t seat, const std::string& password,
                      int32_t asUser) {
    net::room::SitRequest r;
    // A non-zero asUser puts someone else's number in the request.
    r.userNumber = asUser ? asUser : user;
    r.server = kFreeRoom.server;
    r.room = kFreeRoom.room;
    r.table = table;
    r.seat = seat;
    r.password = password;
    auto message = net::room::ToLayout(r);
    send(user, message);
}

void RoomFixture::ready(int32_t user) {
    const auto seat = rooms.seatOf(user);
    net::room::SeatAction a;
    a.userNumber = user;
    a.server = kFreeRoom.server;
    a.room = kFreeRoom.room;
    // An unseated user sends table 0, seat 0.
    a.table = seat ? seat->first : 0;
    a.seat = seat ? seat->second : 0;
    auto message = net::room::ToReady(a);
    send(user, message);
}

void RoomFixture::stand(int32_t user) {
    net::room::SeatAction a;
    a.userNumber = user;
    a.server = kFreeRoom.server;
    a.room = kFreeRoom.room;
    auto message = net::room::ToStandUp(a);
    send(user, message);
}

void RoomFixture::clearInboxes() {
    // Keeps each user's entry and empties only its packets.
    for (auto& [user, inbox] : inboxes_) inbox.clear();
}

// Dereferences the lookup, so the account must already exist.
int64_t RoomFixture::silver(int32_t user) { return accounts.findByNumber(user)->silver; }

int64_t RoomFixture::houseSilver() {
    // COALESCE makes an empty house_silver table count as 0.
    auto st = db.prepare("SELECT COALESCE(SUM(silver), 0) FROM house_silver");
    return st.step() ? st.integer(0) : 0;
}

}  // namespace centre_test

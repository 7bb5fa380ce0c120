/*
 * Implements the recording fakes and the room fixture. FakeLink keeps each sent request the way a
 * receiver would see it, and TestGameList builds two games sharing one server with three rooms
 * each. RoomFixture wires a RoomController to the fakes and feeds it packets built through
 * Received.
 */
#include "tests/hall/room/room_controller_fixture.h"

#include "platform/gbk_text.h"

namespace hall::room::testing {

// Packing the header changes the caller's request. The stored copy is unpacked again, so tests
// read its type and fields as a received packet.
void FakeLink::send(net::Packet& request) {
    request.packHeader();
    net::Packet copy;
    copy.copyReceived(request);
    copy.unpackHeader();
    sent.push_back(copy);
}

// A linear filter over `sent`, so send order is kept.
std::vector<net::Packet> FakeLink::ofType(int32_t type) const {
    std::vector<net::Packet> out;
    for (const net::Packet& p : sent)
        if (p.type == type) out.push_back(p);
    return out;
}

// `two` starts as a copy of `four`, so it shares name, program path and minimum players. Only id,
// seats and game kind differ.
gamelist::GameList TestGameList() {
    gamelist::GameList list;
    gamelist::GameEntry four;
    four.id = 5;
    four.name = "四人";
    four.programPath = "\\games\\dice.exe";
    four.seatsPerTable = 4;
    four.minPlayers = 2;
    four.gameKind = 0;
    gamelist::GameEntry two = four;
    two.id = 6;
    two.seatsPerTable = 2;
    two.gameKind = 12;
    list.games = {four, two};
    for (int game : {5, 6}) {
        gamelist::ServerEntry server;
        server.gameId = uint8_t(game);
        server.serverId = kServer;
        server.ip = "127.0.0.1";
        server.port = 6000;
        server.roomBase = 100;
        list.servers.push_back(server);
        // The same three rooms, 104, 105 and 106 with kinds 0, 2 and 5, are added for each game.
        for (auto [room, kind] : {std::pair{104, 0}, {105, 2}, {106, 5}}) {
            gamelist::RoomEntry entry;
            entry.gameId = uint8_t(game);
            entry.serverId = kServer;
            entry.roomId = uint16_t(room);
            entry.tableCount = 12;
            entry.roomParameter = 7;
            entry.roomKind = uint8_t(kind);
            list.rooms.push_back(entry);
        }
    }
    return list;
}

// The environment callbacks capture this. gameList returns the member `list`, and bindBossKey logs
// each key and returns bossKeyFree at call time, so a test can change either before it acts.
RoomFixture::RoomFixture() {
    RoomEnvironment env;
    env.gameList = [this]() -> const gamelist::GameList& { return list; };
    env.currentFolder = QStringLiteral("/hall");
    env.webBase = QStringLiteral("http://centre");
    env.startProgram = [this](const QString& program, const QStringList& args) {
        started.push_back({program, args});
        return true;
    };
    env.bindBossKey = [this](const QString& key) {
        bossKeys.push_back(key);
        return bossKeyFree;
    };
    OwnLogin own;
    own.number = kOwn;
    own.name = QStringLiteral("自己");
    own.face = 9;
    own.vip = 2;
    own.chatPort = 4003;
    controller = std::make_unique<RoomController>(link, dialogs, env, own);
    // Views and chat are attached after construction, so the controller has them before any test
    // call.
    controller->attachViews(&tables, &users);
    controller->setChat(&chat);
}

// The room kind comes from the game list, or 0 when the room is not there. A Msg54 carrying the
// own number, server and room then confirms the entry.
void RoomFixture::enter(int game, int room) {
    int kind = 0;
    for (const auto& r : list.rooms)
        if (r.gameId == game && r.roomId == room) kind = r.roomKind;
    controller->openRoom(kServer, room, game, kind);
    auto entered = net::Msg54();
    entered.userNumber = kOwn;
    entered.first = kServer;
    entered.second = room;
    deliver(Received(entered));
}

void RoomFixture::deliver(net::Packet message) { controller->handlePacket(message); }

// The user's figures arrive first, so the user is known to the room. A negative table stops there,
// leaving a standing user. Otherwise a 58 seat event follows.
void RoomFixture::addUser(int32_t user, const QString& name, int table, int seat, int32_t state,
                          uint8_t vip) {
    net::room::UserFigures figures;
    figures.userNumber = user;
    figures.name = ToGbk(name);
    figures.vip = vip;
    deliver(Received(net::room::ToLayout(figures)));
    if (table < 0) return;
    net::room::SeatEvent sat;
    sat.userNumber = user;
    sat.nickname = ToGbk(name);
    sat.table = table;
    sat.seat = seat;
    sat.vip = vip;
    seatEvent(net::msg::kMsg58, sat);
    // A ready user gets a 65 after the 58; any other state is left at what the 58 sets.
    if (state == net::room::kReady) seatEvent(net::msg::kMsg65, sat);
}

// Server and room are stamped from the controller's model, so the event matches whichever room was
// opened last. The type is written into the body after ToLayout.
void RoomFixture::seatEvent(int32_t type, net::room::SeatEvent event) {
    event.server = kServer;
    event.room = controller->model().identity.room;
    net::GeneralBody body = net::room::ToLayout(type, event);
    body.type = type;
    deliver(Received(body));
}

}  // namespace hall::room::testing

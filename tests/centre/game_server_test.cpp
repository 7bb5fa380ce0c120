// The game and chat servers end to end: a centre in-process, halls played by net/.
#include <gtest/gtest.h>
#include <httplib.h>

#include "centre/game/game_servers.h"
#include "net/gbk.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::Client;
using centre_test::MakeLogin;
using centre_test::RunningCentre;
namespace room_entry = net::room_entry;

// A demo account the running centre is expected to hold. The silver noted beside each one decides
// the room-entry cases below.
struct Account {
    const char* name;
    const char* password;
    int32_t number;
};
const Account kPlayer0{"player0", "Play2026ok", 100000};  // 5000 silver
const Account kLanzuan{"lanzuan", "Blue2026ok", 100001};  // 12000
const Account kHuangzuan{"huangzuan", "Yellow2026ok", 100002};
const Account kXiaoming{"xiaoming", "123456", 100005};  // 800 silver, weak password

// The request always claims user number 100000 and route slot 2, with the account and password
// sent as GBK. The result is nullopt if the send fails or no login reply can be read.
std::optional<net::GameServerLoginReply> SendLogin(Client& client, const std::string& account,
                                                   const std::string& password) {
    net::game_login::Request request;
    request.userNumber = 100000;
    request.clientKind = 1;
    request.accountName = net::Utf8ToGbk(account);
    request.password = net::Utf8ToGbk(password);
    net::GameServerLoginRequest message = net::game_login::ToLayout(request);
    // The reply echoes this slot, which the tests check.
    message.routeSlot = 2;
    if (!client.send(message)) return std::nullopt;
    return client.receiveAs<net::GameServerLoginReply>();
}

// A hall logged in on a game server.
struct Lobby {
    // A refused login is only recorded through EXPECT_TRUE, so the lobby still exists and its
    // later calls fail visibly on their own.
    Lobby(RunningCentre& centre, int server, const Account& account)
        : client(centre.gameServerPort(server)), account(account) {
        auto reply = SendLogin(client, account.name, account.password);
        EXPECT_TRUE(reply && net::login::IsAccepted(reply->b2)) << account.name;
    }
    // The request uses route slot 3 and goes on the lobby's own link. If no entry reply arrives, a
    // default Reply is returned after the failure is recorded.
    room_entry::Reply enter(int server, int room) {
        room_entry::Request request;
        request.userNumber = account.number;
        request.server = server;
        request.room = room;
        request.face = 1;
        request.accountName = account.name;
        request.password = account.password;
        net::EnterRoomRequest message = room_entry::ToLayout(request);
        message.routeSlot = 3;
        EXPECT_TRUE(client.send(message));
        // Count updates of earlier entries may come first.
        std::unique_ptr<net::Packet> packet = client.receive();
        while (packet && packet->type == net::msg::kRoomCountUpdate) packet = client.receive();
        auto reply = packet ? net::UnpackAs<net::EnterRoomReply>(*packet) : std::nullopt;
        EXPECT_TRUE(reply) << account.name << " asked for " << server << "/" << room;
        if (!reply) return {};
        EXPECT_EQ(reply->routeSlot, 3);
        return room_entry::FromLayout(*reply);
    }
    // Reads the next frame as a count update and checks that it is addressed to this lobby's user
    // before converting it.
    std::optional<room_entry::CountUpdate> nextCount() {
        auto update = client.receiveAs<net::RoomCountUpdate>();
        if (!update) return std::nullopt;
        EXPECT_EQ(update->userNumber, account.number);  // addressed to this hall
        return room_entry::FromLayout(*update);
    }
    // Nothing is read here: the room's count updates that follow are read through nextCount.
    void leave() {
        net::LeaveRoomNotice notice = room_entry::MakeLeaveNotice(account.number);
        EXPECT_TRUE(client.send(notice));
    }
    Client client;
    Account account;
};

// Result 1 is an accepted login. Result 11 is also accepted, but it carries the weak-password
// notice. Result 2 is a refusal. A refusal carries no version, and each server reports its own
// version.
TEST(GameServer, LoginAcceptsAndRefuses) {
    RunningCentre centre;
    struct Case {
        int server;
        std::string account, password;
        uint8_t result;
        std::string version, notice;
    };
    const std::string weak =
        "您的密码设置过于简单！\r\n为了更好地保护您的帐号，请登录后立即修改您的密码!";
    const Case cases[] = {
        {1, "player0", "Play2026ok", 1, "1,70,0,1", ""},
        {2, "100000", "Play2026ok", 1, "0,0,0,0", ""},  // by number; each server its version
        {1, "xiaoming", "123456", 11, "1,70,0,1", weak},
        {1, "player0", "wrong-password", 2, "", ""},
        {1, "nobody", "Play2026ok", 2, "", ""},
        {1, "", "", 2, "", ""},
    };
    // Each case gets a fresh link, so one refusal cannot affect the next login.
    for (const Case& c : cases) {
        Client client(centre.gameServerPort(c.server));
        auto reply = SendLogin(client, c.account, c.password);
        ASSERT_TRUE(reply) << c.account;
        EXPECT_EQ(reply->b2, c.result) << c.account;
        EXPECT_EQ(reply->routeSlot, 2);
        const auto values = net::game_login::FromLayout(*reply);
        EXPECT_EQ(values.gameVersion, c.version) << c.account;
        EXPECT_EQ(net::GbkToUtf8(values.notice), c.notice) << c.account;
        // Only accepted logins are checked for the number, which matches the 100000 that SendLogin
        // always sends.
        if (c.result == 1) {
            EXPECT_EQ(reply->userNumber, 100000);
        }
        if (c.result == 2) {
            // Nothing else is answered on a link whose login was refused.
            room_entry::Request request;
            request.server = c.server;
            request.room = 1;
            net::EnterRoomRequest enter = room_entry::ToLayout(request);
            ASSERT_TRUE(client.send(enter));
            // Waits 300 ms and expects no answer at all on the refused link.
            EXPECT_FALSE(client.receive(300)) << c.account;
        }
    }
}

// The hall login locks the account to a machine list from 127.0.0.1. A game login from another
// address is then answered with 3, while the hall's own address gets 1.
TEST(GameServer, AnAccountLockedToItsMachinesLogsInOnlyWhereItsHallDid) {
    RunningCentre centre;
    Client hall(centre.loginPort());
    net::LoginRequest lock = MakeLogin("hongzuan", "Red2026ok", 1, {"0A1B2C3D4E5F\n"});
    ASSERT_TRUE(hall.send(lock));
    auto locked = hall.receiveAs<net::LoginReply>();
    ASSERT_TRUE(locked);
    ASSERT_EQ(locked->b2, 1);
    for (const char* from : {"127.0.0.2", "127.0.0.1"}) {
        Client client(centre.gameServerPort(1), from);
        auto reply = SendLogin(client, "hongzuan", "Red2026ok");
        ASSERT_TRUE(reply) << from;
        EXPECT_EQ(reply->b2, std::string(from) == "127.0.0.1" ? 1 : 3) << from;
    }
}

// Player0 and lanzuan fill room 1 of server 1 first, so that the full-room refusal can be tested.
TEST(GameServer, EntryRefusalsSayWhyWithAnAddress) {
    RunningCentre centre;
    Lobby player0(centre, 1, kPlayer0);
    Lobby lanzuan(centre, 1, kLanzuan);
    ASSERT_TRUE(player0.enter(1, 1).entered());
    ASSERT_TRUE(lanzuan.enter(1, 1).entered());  // the room's two places are taken
    Lobby huangzuan(centre, 1, kHuangzuan);
    Lobby xiaoming(centre, 1, kXiaoming);

    // Only the not-enough-silver refusal links to the money page on the web port. Every other
    // refusal carries "NULL".
    const std::string money =
        "http://127.0.0.1:" + std::to_string(centre.webPort()) + "/client/server_money.aspx";
    struct Case {
        Lobby* lobby;
        int server, room;
        std::string message, link;
    };
    const Case cases[] = {
        {&huangzuan, 1, 99, "该房间不存在，请重新选择房间！", "NULL"},
        {&huangzuan, 2, 1, "该房间不存在，请重新选择房间！", "NULL"},  // another server's room
        {&huangzuan, 1, 1, "对不起，该房间人数已满，请选择其他房间！", "NULL"},
        {&xiaoming, 1, 2, "对不起，进入该房间至少需要2000两银子，您的银子不够！", money},
        {&player0, 1, 3, "您已经在其他房间中，请先退出该房间！", "NULL"},
    };
    for (const Case& c : cases) {
        const room_entry::Reply reply = c.lobby->enter(c.server, c.room);
        EXPECT_FALSE(reply.entered());
        EXPECT_EQ(net::GbkToUtf8(reply.message()), c.message);
        EXPECT_EQ(net::GbkToUtf8(reply.link()), c.link);
        // Every refusal text contains a '#', whatever its message.
        EXPECT_NE(reply.text.find('#'), std::string::npos);
    }
    // Enough silver for the dearer room.
    EXPECT_TRUE(huangzuan.enter(1, 2).entered());
}

// Every lobby on server 1 receives each update, including the one that moved. The lobby on server
// 2 receives none.
TEST(GameServer, CountUpdatesReachEveryLobbyOfTheServerAndLostLinksLeave) {
    RunningCentre centre;
    Lobby first(centre, 1, kPlayer0);
    Lobby second(centre, 1, kLanzuan);
    Lobby elsewhere(centre, 2, kHuangzuan);  // another server's lobby hears nothing

    ASSERT_TRUE(first.enter(1, 1).entered());
    // The update names the entering user, 100000, and ends with false for an entry. After a leave,
    // the same place holds true.
    EXPECT_EQ(first.nextCount(), (room_entry::CountUpdate{1, 1, 1, 1, 100000, false}));
    EXPECT_EQ(second.nextCount(), (room_entry::CountUpdate{1, 1, 1, 1, 100000, false}));

    ASSERT_TRUE(second.enter(1, 1).entered());
    const room_entry::CountUpdate entered{1, 1, 2, 2, 100001, false};
    EXPECT_EQ(first.nextCount(), entered);
    EXPECT_EQ(second.nextCount(), entered);

    // The game starts at the second user's table: only that hall is told.
    bool started = false;
    // onLoop runs the call on the centre's loop thread. The start message then decodes with the
    // same table 4 and seat 1 that were passed here.
    centre.onLoop([&](CentreApp& app) { started = app.gameServers().startGame(100001, 4, 1); });
    ASSERT_TRUE(started);
    auto start = second.client.receiveAs<net::GameStartMessage>();
    ASSERT_TRUE(start);
    EXPECT_EQ(room_entry::FromLayout(*start).table, 4);
    EXPECT_EQ(room_entry::FromLayout(*start).seat, 1);
    EXPECT_EQ(room_entry::FromLayout(*start).server, 1);
    EXPECT_EQ(room_entry::FromLayout(*start).room, 1);
    // 100002 is huangzuan, who is logged in on server 2 but has entered no room, so no game
    // starts.
    centre.onLoop([&](CentreApp& app) { started = app.gameServers().startGame(100002, 0, 0); });
    EXPECT_FALSE(started);  // in no room

    second.leave();
    const room_entry::CountUpdate left{1, 1, 1, 1, 100001, true};
    EXPECT_EQ(first.nextCount(), left);
    EXPECT_EQ(second.nextCount(), left);

    // A link lost in a room leaves it.
    first.client.disconnect();
    // Dropping the first link counts as leaving. The remaining lobby sees the room back to zero,
    // with 100000 marked as gone.
    EXPECT_EQ(second.nextCount(), (room_entry::CountUpdate{1, 1, 0, 0, 100000, true}));
    // Waits 300 ms: server 2's lobby gets nothing from server 1's rooms.
    EXPECT_FALSE(elsewhere.client.receive(300));
    // The place is free again.
    EXPECT_TRUE(second.enter(1, 1).entered());
}

TEST(GameServer, CountPagesShowWhoIsInTheRooms) {
    RunningCentre centre(4);  // rooms 1 and 2 of servers 1 and 2
    Lobby player0(centre, 1, kPlayer0);
    Lobby huangzuan(centre, 2, kHuangzuan);
    ASSERT_TRUE(player0.enter(1, 1).entered());
    ASSERT_TRUE(huangzuan.enter(2, 2).entered());

    // The count page is asked for on the hall's login link, not on a game server. The answer is a
    // system notice followed by the page.
    Client hall(centre.loginPort());
    net::LoginRequest login = MakeLogin("lanzuan", "Blue2026ok");
    ASSERT_TRUE(hall.send(login));
    ASSERT_TRUE(hall.receiveAs<net::LoginReply>());
    net::AskCountsFirst ask;
    ASSERT_TRUE(hall.send(ask));
    ASSERT_TRUE(hall.receiveAs<net::SystemNotice>());
    auto page = hall.receiveAs<net::CountPage>();
    ASSERT_TRUE(page);
    const auto values = net::lobby::FromLayout(*page);
    // The total is the two users who entered rooms, on two different servers.
    EXPECT_EQ(values.total, 2);
    const std::vector<net::lobby::RoomCount> expected = {
        {1, 1, 1, 1, 1}, {2, 1, 2, 1, 0}, {1, 1, 1, 2, 0}, {2, 1, 2, 2, 1}};
    EXPECT_EQ(values.counts, expected);
}

// The served game list must carry the ports the centre actually bound, not the 5000 in the asset
// file, and a login must work at each one. The directory configuration must carry the bound chat
// port.
TEST(GameServer, ServedFilesCarryTheBoundPorts) {
    RunningCentre centre;
    httplib::Client web("127.0.0.1", centre.webPort());
    auto file = web.Get("/downexe/XMLINIT.CFG");
    ASSERT_TRUE(file);
    auto list = gamelist::ReadGameList(file->body);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->servers.size(), 2u);
    for (const auto& server : list->servers) {
        EXPECT_NE(server.port, 5000);  // what the assets' file says
        EXPECT_EQ(server.port, centre.gameServerPort(server.serverId));
        EXPECT_EQ(server.ip, "127.0.0.1");
        // And a hall can log in there.
        Client client(server.port);
        auto reply = SendLogin(client, "player0", "Play2026ok");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->b2, 1);
    }
    auto dir = web.Get("/config/Dirconfig.txt");
    ASSERT_TRUE(dir);
    EXPECT_NE(dir->body.find("chatport=" + std::to_string(centre.chatPort()) + "\r\n"),
              std::string::npos);
    // A non-zero chat port shows that the match above was on a real bound port.
    EXPECT_NE(centre.chatPort(), 0);
}

TEST(ChatServer, JoinedLinkLastsWhileItsUserIsInTheRoom) {
    RunningCentre centre;
    Lobby player0(centre, 1, kPlayer0);
    ASSERT_TRUE(player0.enter(1, 1).entered());
    ASSERT_TRUE(player0.nextCount());

    // The assignment into the base part copies every field of the room-entry layout. The type is
    // set afterwards so that it becomes 1501.
    auto join = [](int32_t user, int server, int room) {
        room_entry::Request request;
        request.userNumber = user;
        request.server = server;
        request.room = room;
        net::Msg1501 message;
        static_cast<net::SevenIntTwoTextBody&>(message) = room_entry::ToLayout(request);
        message.type = 1501;
        return message;
    };
    Client chat(centre.chatPort());
    auto message = join(100000, 1, 1);
    ASSERT_TRUE(chat.send(message));
    // A claim to be someone in a room from another address is not taken.
    Client impostor(centre.chatPort(), "127.0.0.2");
    auto claim = join(100000, 1, 1);
    ASSERT_TRUE(impostor.send(claim));
    // The real chat link stays open for 300 ms after the impostor's claim, so the claim did not
    // replace it.
    EXPECT_FALSE(chat.closedByPeer(300));

    player0.leave();
    EXPECT_TRUE(chat.closedByPeer());          // leaving the room ends the room chat
    EXPECT_FALSE(impostor.closedByPeer(300));  // never joined: left to its idle time-out
}

}  // namespace
}  // namespace centre

// The dice game on a running centre: game programs (played here by net/ clients) link through
// the game server's port, are let in only for their own seat, roll in turn or are rolled for,
// and the outcome reaches the room side and the record files.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "centre/game/game_servers.h"
#include "centre/game/table_games.h"
#include "formats/dice_record.h"
#include "net/gbk.h"
#include "net/messages/dice.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

namespace dice = net::dice;
using centre_test::Client;
using centre_test::RunningCentre;
using namespace std::chrono_literals;

// kServer chooses both the game server port the programs link to and the server part of kRoom,
// room 1.
constexpr int kServer = 1;  // the test list's first game server (game 1)
const RoomKey kRoom{kServer, 1};

// Waits for one packet, checks its type and unpacks it as Layout. If nothing arrives or unpacking
// fails, it records a failure and returns a default Layout, so the test goes on and the checks
// that follow fail.
template <class Layout>
Layout Expect(Client& client, int32_t type) {
    auto packet = client.receive(3000);
    if (!packet) {
        ADD_FAILURE() << "nothing arrived, waiting for type " << type;
        return {};
    }
    EXPECT_EQ(packet->type, type);
    auto layout = net::UnpackAs<Layout>(*packet);
    EXPECT_TRUE(layout.has_value());
    return layout ? *layout : Layout{};
}

// Each helper checks the message type its packet must carry (152 turn, 154 rolled, 155 result) and
// converts the layout.
dice::Turn ExpectTurn(Client& c) { return dice::TurnFrom(Expect<net::DiceTurn>(c, 152)); }
dice::Rolled ExpectRolled(Client& c) { return dice::RolledFrom(Expect<net::DiceRolled>(c, 154)); }
dice::Result ExpectResult(Client& c) { return dice::ResultFrom(Expect<net::DiceResult>(c, 155)); }

class DiceTableGames : public ::testing::Test {
  protected:
    // Every test starts from fastSettings; a test that needs a longer join wait calls make again
    // with its own settings.
    void SetUp() override { make(fastSettings()); }
    // The game servers are told to drop the TableGames before it is destroyed, on the loop, so
    // they never hold a pointer to a freed object.
    void TearDown() override {
        centre.onLoop([&](CentreApp& app) {
            app.gameServers().setTableGames(nullptr);
            games.reset();
        });
    }

    // Short waits keep the tests quick. Programs get 150ms to link before their seats are rolled
    // for, a turn runs out after 200ms, and links close 50ms after the end.
    TableGameSettings fastSettings() {
        TableGameSettings settings;
        settings.joinTimeout = 150ms;
        settings.turnTimeout = 200ms;
        settings.closeAfterEnd = 50ms;
        settings.servers = {{kServer, {1, 0}}};
        settings.recordFolder = centre.dataDir() / "records";
        settings.hallAddressOf = [](int32_t user) -> std::optional<std::string> {
            return user >= 100000 ? std::optional<std::string>("127.0.0.1") : std::nullopt;
        };
        // throwDie and setDice share dice and extraDice, so both lock mutex.
        settings.throwDie = [this] {
            std::lock_guard lock(mutex);
            // Past the given dice: 1, 2, ..., 6, 1, ... so that no game ties for ever.
            if (dice.empty()) return static_cast<int32_t>(extraDice++ % 6) + 1;
            const int32_t die = dice.front();
            dice.pop_front();
            return die;
        };
        return settings;
    }

    // Replaces any earlier TableGames. The game servers are detached first, because the assignment
    // below destroys the old object. Outcomes are collected under mutex for outcomesSoFar.
    void make(TableGameSettings settings) {
        centre.onLoop([&](CentreApp& app) {
            if (games) app.gameServers().setTableGames(nullptr);
            games =
                std::make_unique<TableGames>(app.loop(), settings, [this](const GameOutcome& o) {
                    std::lock_guard lock(mutex);
                    outcomes.push_back(o);
                });
            app.gameServers().setTableGames(games.get());
        });
    }

    void setDice(std::initializer_list<int32_t> values) {
        std::lock_guard lock(mutex);
        dice.assign(values);
    }

    bool start(int32_t table, int64_t stake, std::vector<SeatedPlayer> players) {
        bool started = false;
        centre.onLoop([&](CentreApp&) { started = games->start(kRoom, table, stake, players); });
        return started;
    }

    std::vector<GameOutcome> outcomesSoFar() {
        std::lock_guard lock(mutex);
        return outcomes;
    }

    // Polls every 10ms, at most 300 times (about 3 s), and returns the first outcome seen.
    std::optional<GameOutcome> waitForOutcome() {
        for (int i = 0; i < 300; ++i) {
            if (auto seen = outcomesSoFar(); !seen.empty()) return seen.front();
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    // A game program: links and sends its join.
    std::unique_ptr<Client> program(const dice::Join& join, const char* from = "127.0.0.1") {
        auto client = std::make_unique<Client>(centre.gameServerPort(kServer), from);
        net::DiceJoin message = dice::ToLayout(join);
        EXPECT_TRUE(client->send(message));
        return client;
    }

    // Every join built here is for room kRoom.room with the current protocol version.
    static dice::Join JoinOf(int32_t user, int32_t table, int32_t seat, int32_t ticket) {
        return {user, kRoom.room, table, seat, ticket, dice::kProtocolVersion, "p"};
    }

    RunningCentre centre;
    std::unique_ptr<TableGames> games;  // created, used and destroyed on the loop
    std::mutex mutex;                   // guards dice and outcomes
    std::deque<int32_t> dice;
    // Counts dice thrown after the given list ran out, to cycle 1 to 6.
    uint64_t extraDice = 0;
    std::vector<GameOutcome> outcomes;
};

TEST_F(DiceTableGames, TwoProgramsPlayAGameToItsResultAndRecord) {
    // SeatedPlayer is {user, seat, name, ticket}, matching JoinOf's arguments. Players are given
    // seat 3 first; the reply lists them in seat order.
    ASSERT_TRUE(start(0, 10, {{100001, 3, "乙", 222}, {100000, 1, "甲", 111}}));
    // Seat 1 is to throw 6 and 6, and seat 3 is to throw 1 and 2.
    setDice({6, 6, 1, 2});
    auto first = program(JoinOf(100000, 0, 1, 111));
    const dice::JoinReply firstReply = dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*first, 151));
    EXPECT_EQ(firstReply.result, dice::kJoinAccepted);
    EXPECT_EQ(firstReply.stake, 10);
    // Names reach the program in GBK.
    EXPECT_EQ(firstReply.players,
              (std::vector<dice::SeatPlayer>{{1, 100000, net::Utf8ToGbk("甲")},
                                             {3, 100001, net::Utf8ToGbk("乙")}}));
    auto second = program(JoinOf(100001, 0, 3, 222));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*second, 151)).result,
              dice::kJoinAccepted);

    // Both joined: the first turn begins at once, for the lower seat.
    for (Client* c : {first.get(), second.get()}) {
        const dice::Turn turn = ExpectTurn(*c);
        EXPECT_EQ(turn.seat, 1);
        EXPECT_EQ(turn.round, 1);
        EXPECT_GE(turn.secondsLeft, 1);
    }
    // Out of turn, or for another seat: nothing happens.
    net::DiceRollRequest early = dice::RollRequest(100001, 3);
    ASSERT_TRUE(second->send(early));
    net::DiceRollRequest forOther = dice::RollRequest(100001, 1);
    ASSERT_TRUE(second->send(forOther));
    net::DiceRollRequest roll = dice::RollRequest(100000, 1);
    ASSERT_TRUE(first->send(roll));
    for (Client* c : {first.get(), second.get()}) {
        // Rolled holds seat 1, dice 6 and 6, total 12, round 1, and not rolled by the server.
        EXPECT_EQ(ExpectRolled(*c), (dice::Rolled{1, {6, 6}, 12, 1, false}));
        EXPECT_EQ(ExpectTurn(*c).seat, 3);
    }
    net::DiceRollRequest secondRoll = dice::RollRequest(100001, 3);
    ASSERT_TRUE(second->send(secondRoll));
    for (Client* c : {first.get(), second.get()}) {
        EXPECT_EQ(ExpectRolled(*c), (dice::Rolled{3, {1, 2}, 3, 1, false}));
        // 12 beats 3, so seat 1 wins and takes 10 from seat 3.
        const dice::Result result = ExpectResult(*c);
        EXPECT_EQ(result.winnerSeat, 1);
        ASSERT_EQ(result.seats.size(), 2u);
        EXPECT_EQ(result.seats[0],
                  (dice::SeatOutcome{1, 100000, 12, true, false, 10, net::Utf8ToGbk("甲")}));
        EXPECT_EQ(result.seats[1].silverDelta, -10);
        EXPECT_TRUE(c->closedByPeer());  // the server ends the links after the result
    }

    const auto outcome = waitForOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->room, kRoom);
    ASSERT_EQ(outcome->seats.size(), 2u);
    EXPECT_EQ(outcome->seats[0].user, 100000);
    EXPECT_TRUE(outcome->seats[0].won);
    EXPECT_EQ(outcome->seats[1].silverDelta, -10);
    EXPECT_EQ(outcome->seats[1].total, 3);

    // One record, a copy in each player's folder.
    for (int32_t user : {100000, 100001}) {
        // Each player's copy is looked for in that user's folder under records, in the subfolder
        // named 1.
        const auto folder = centre.dataDir() / "records" / std::to_string(user) / "1";
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u) << user;
        const auto read = dice_record::ReadFile(files[0]);
        ASSERT_EQ(read.error, dice_record::ReadError::kNone);
        EXPECT_EQ(read.record->table, 0);
        EXPECT_EQ(read.record->players[0], (dice_record::Player{1, 100000, "甲"}));
        EXPECT_EQ(read.record->rolls,
                  (std::vector<dice_record::Roll>{{1, 1, {6, 6}, false}, {3, 1, {1, 2}, false}}));
        EXPECT_EQ(read.record->results[1], (dice_record::Result{-10, false, false}));
    }
    // Once the game has ended, table 0 is no longer running.
    EXPECT_FALSE(games->running(kRoom, 0));
}

TEST_F(DiceTableGames, AbsentAndIdlePlayersAreRolledFor) {
    // Seat 2's program joins and never rolls; seats 0 and 4 never join.
    ASSERT_TRUE(start(2, 5, {{100000, 0, "a", 1}, {100001, 2, "b", 2}, {100002, 4, "c", 3}}));
    setDice({1, 1, 3, 3, 2, 4, 4, 4, 6, 6});
    auto idle = program(JoinOf(100001, 2, 2, 2));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*idle, 151)).result,
              dice::kJoinAccepted);
    // After the join wait: seats without a program are rolled for at once, seat 2 once its
    // turn has run out.
    EXPECT_EQ(ExpectTurn(*idle), (dice::Turn{0, 1, 1}));
    EXPECT_EQ(ExpectRolled(*idle), (dice::Rolled{0, {1, 1}, 2, 1, true}));
    EXPECT_EQ(ExpectTurn(*idle), (dice::Turn{2, 1, 1}));
    EXPECT_EQ(ExpectRolled(*idle), (dice::Rolled{2, {3, 3}, 6, 1, true}));
    EXPECT_EQ(ExpectTurn(*idle), (dice::Turn{4, 1, 1}));
    EXPECT_EQ(ExpectRolled(*idle), (dice::Rolled{4, {2, 4}, 6, 1, true}));
    // Seats 2 and 4 tie for the highest total and roll again.
    EXPECT_EQ(ExpectTurn(*idle), (dice::Turn{2, 1, 2}));
    EXPECT_EQ(ExpectRolled(*idle), (dice::Rolled{2, {4, 4}, 8, 2, true}));
    EXPECT_EQ(ExpectTurn(*idle), (dice::Turn{4, 1, 2}));
    EXPECT_EQ(ExpectRolled(*idle), (dice::Rolled{4, {6, 6}, 12, 2, true}));
    const dice::Result result = ExpectResult(*idle);
    EXPECT_EQ(result.winnerSeat, 4);
    ASSERT_EQ(result.seats.size(), 3u);
    EXPECT_EQ(result.seats[2].silverDelta, 10);
    // seats[1] is seat 2, whose last total is its round-2 throw of 8.
    EXPECT_EQ(result.seats[1].total, 8);

    const auto outcome = waitForOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->table, 2);
    EXPECT_EQ(outcome->seats[0].silverDelta, -5);
    EXPECT_TRUE(outcome->seats[2].won);
}

TEST_F(DiceTableGames, ProgramsAreLetInOnlyForTheirOwnSeat) {
    TableGameSettings settings = fastSettings();
    // Cases run while the game still waits, so no seat is rolled for and no turn begins.
    settings.joinTimeout = 10s;  // the game waits for its programs throughout
    make(settings);
    ASSERT_TRUE(start(4, 5, {{100000, 0, "a", 77}, {100001, 1, "b", 78}}));
    struct Case {
        const char* what;
        dice::Join join;
        const char* from;
        dice::JoinResult result;
    };
    const Case cases[] = {
        {"from another address than the hall's", JoinOf(100000, 4, 0, 77), "127.0.0.2",
         dice::kJoinWrongAddress},
        {"a user without a hall link", JoinOf(99, 4, 0, 77), "127.0.0.1", dice::kJoinWrongAddress},
        {"wrong ticket", JoinOf(100000, 4, 0, 78), "127.0.0.1", dice::kJoinWrongTicket},
        {"another player's seat", JoinOf(100000, 4, 1, 78), "127.0.0.1", dice::kJoinNotSeated},
        {"not seated at that table", JoinOf(100002, 4, 0, 77), "127.0.0.1", dice::kJoinNotSeated},
        {"a table whose game has not started", JoinOf(100000, 5, 0, 77), "127.0.0.1",
         dice::kJoinNoGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto client = program(c.join, c.from);
        const dice::JoinReply reply = dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*client, 151));
        EXPECT_EQ(reply.result, c.result);
        // A refused reply carries no player list.
        EXPECT_TRUE(reply.players.empty());
        // A refused link may not try again; it is closed.
        net::DiceJoin again = dice::ToLayout(JoinOf(100000, 4, 0, 77));
        EXPECT_TRUE(client->send(again));
        EXPECT_TRUE(client->closedByPeer());
    }
    auto first = program(JoinOf(100000, 4, 0, 77));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*first, 151)).result,
              dice::kJoinAccepted);
    // A second program for a seat already linked is refused. The game goes on, so no outcome is
    // reported.
    auto twice = program(JoinOf(100000, 4, 0, 77));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*twice, 151)).result,
              dice::kJoinAlreadyJoined);
    EXPECT_TRUE(outcomesSoFar().empty());
}

TEST_F(DiceTableGames, LeavingLosesAndAResetCallsTheGameOff) {
    TableGameSettings settings = fastSettings();
    settings.joinTimeout = 10s;  // nobody is rolled for while the test leaves and resets
    make(settings);
    ASSERT_TRUE(start(0, 20, {{100000, 0, "a", 5}, {100001, 1, "b", 6}}));
    // Tables 0 and 1 now run side by side in the same room.
    ASSERT_TRUE(start(1, 20, {{100002, 0, "c", 7}, {100003, 5, "d", 8}}));
    // A running table, too few players, a seat twice, a seat out of range: refused.
    EXPECT_FALSE(start(0, 20, {{100004, 2, "e", 9}, {100005, 3, "f", 9}}));
    EXPECT_FALSE(start(2, 20, {{100004, 2, "e", 9}}));
    EXPECT_FALSE(start(2, 20, {{100004, 2, "e", 9}, {100005, 2, "f", 9}}));
    EXPECT_FALSE(start(2, 20, {{100004, 2, "e", 9}, {100005, 6, "f", 9}}));

    auto stays = program(JoinOf(100001, 0, 1, 6));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*stays, 151)).result,
              dice::kJoinAccepted);
    // stranger starts as true, so the expected false can only come from the call.
    bool left = false, stranger = true;
    centre.onLoop([&](CentreApp&) {
        // With two players, the seated one who leaves loses at once. The one left wins 20, and
        // user 100009, who holds no seat, changes nothing.
        left = games->playerLeft(kRoom, 0, 100000);
        stranger = games->playerLeft(kRoom, 0, 100009);
    });
    EXPECT_TRUE(left);
    EXPECT_FALSE(stranger);
    const dice::Result result = ExpectResult(*stays);
    EXPECT_EQ(result.winnerSeat, 1);
    EXPECT_TRUE(result.seats[0].left);
    EXPECT_EQ(result.seats[0].silverDelta, -20);
    EXPECT_EQ(result.seats[1].silverDelta, 20);

    auto reset = program(JoinOf(100003, 1, 5, 8));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*reset, 151)).result,
              dice::kJoinAccepted);
    // Abandoning table 1 sends its linked program a called-off message (type 156) with kTableReset
    // and closes the link. Later joins for that table find no game.
    centre.onLoop([&](CentreApp&) { games->abandon(kRoom, 1); });
    EXPECT_EQ(Expect<net::DiceCalledOff>(*reset, 156).value, dice::kTableReset);
    EXPECT_TRUE(reset->closedByPeer());
    EXPECT_FALSE(games->running(kRoom, 1));
    auto late = program(JoinOf(100002, 1, 0, 7));
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*late, 151)).result,
              dice::kJoinNoGame);

    // Only the game that was played to its end reached the room side.
    std::this_thread::sleep_for(50ms);
    const auto seen = outcomesSoFar();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].table, 0);
}

TEST_F(DiceTableGames, HallsInARoomPlayThroughTheGameServer) {
    // The real address rule: the program's address must be that of the user's hall link.
    TableGameSettings settings = fastSettings();
    settings.joinTimeout = 5s;
    GameServers* servers = nullptr;
    centre.onLoop([&](CentreApp& app) { servers = &app.gameServers(); });
    // The address rule now comes from the game servers: a program is let in only from the address
    // of its user's hall link in the room. The pointer is fetched on the loop first.
    settings.hallAddressOf = [servers](int32_t user) { return servers->roomHolderAddress(user); };
    make(settings);
    setDice({2, 2, 5, 5});

    struct Hall {
        const char* account;
        const char* password;
        int32_t number;
        std::unique_ptr<Client> link;
    };
    Hall halls[] = {{"player0", "Play2026ok", 100000, nullptr},
                    {"lanzuan", "Blue2026ok", 100001, nullptr}};
    for (Hall& hall : halls) {
        // Each hall logs in and enters kRoom through the same game server port, from the client's
        // default address, so its address becomes the one its program must come from.
        hall.link = std::make_unique<Client>(centre.gameServerPort(kServer));
        net::game_login::Request login;
        login.userNumber = hall.number;
        login.clientKind = 1;
        login.accountName = hall.account;
        login.password = hall.password;
        net::GameServerLoginRequest loginMessage = net::game_login::ToLayout(login);
        ASSERT_TRUE(hall.link->send(loginMessage));
        ASSERT_TRUE(hall.link->receiveAs<net::GameServerLoginReply>().has_value());
        net::room_entry::Request enter;
        enter.userNumber = hall.number;
        enter.server = kServer;
        enter.room = kRoom.room;
        enter.accountName = hall.account;
        enter.password = hall.password;
        net::EnterRoomRequest enterMessage = net::room_entry::ToLayout(enter);
        ASSERT_TRUE(hall.link->send(enterMessage));
        std::optional<net::EnterRoomReply> entered;
        // The enter reply is sought among up to five packets, since other messages may arrive
        // before it.
        for (int i = 0; i < 5 && !entered; ++i) {
            auto packet = hall.link->receive();
            if (packet && packet->type == net::msg::kEnterRoomReply)
                entered = net::UnpackAs<net::EnterRoomReply>(*packet);
        }
        ASSERT_TRUE(entered && net::room_entry::FromLayout(*entered).entered()) << hall.account;
    }
    // Seat 0 throws 2+2 = 4 and seat 1 throws 5+5 = 10, so seat 1 should win 10.
    ASSERT_TRUE(start(3, 10, {{100000, 0, "player0", 41}, {100001, 1, "lanzuan", 42}}));

    // From another address than its hall's link, a program is refused even with its ticket.
    auto stranger = program(JoinOf(100000, 3, 0, 41), "127.0.0.2");
    EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*stranger, 151)).result,
              dice::kJoinWrongAddress);

    std::unique_ptr<Client> programs[] = {program(JoinOf(100000, 3, 0, 41)),
                                          program(JoinOf(100001, 3, 1, 42))};
    for (auto& p : programs)
        EXPECT_EQ(dice::JoinReplyFrom(Expect<net::DiceJoinReply>(*p, 151)).result,
                  dice::kJoinAccepted);
    for (int seat : {0, 1}) {
        // Both programs see each turn, and each roll is asked for by the seat's own program, so
        // none is marked as rolled by the server.
        for (auto& p : programs) EXPECT_EQ(ExpectTurn(*p).seat, seat);
        net::DiceRollRequest roll = dice::RollRequest(100000 + seat, seat);
        ASSERT_TRUE(programs[seat]->send(roll));
        for (auto& p : programs) EXPECT_FALSE(ExpectRolled(*p).byServer);
    }
    for (auto& p : programs) EXPECT_EQ(ExpectResult(*p).winnerSeat, 1);
    const auto outcome = waitForOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->seats[1].silverDelta, 10);
}

}  // namespace
}  // namespace centre

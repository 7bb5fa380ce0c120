// Three players' halls (lobby and room controllers, with recording views and a recording program
// starter) against the real stand-in centre: they enter one room and see each other, the first
// sits down with a table password, the others are asked for it, all get ready, the game starts
// with each player's command line, the centre plays it to a result and every hall shows the new
// figures.
#include <gtest/gtest.h>

#include <QDir>

#include "formats/gamelist_format.h"
#include "hall/lobby/logic/lobby_controller.h"
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_link.h"
#include "hall/room/logic/room_texts.h"
#include "platform/fetch.h"
#include "tests/hall/room/room_controller_fixture.h"
#include "tests/support/centre_process.h"
#include "tests/support/spin.h"

namespace hall::room::testing {
namespace {

constexpr int kGame = 1, kServerId = 1, kRoomId = 1;  // 斗地主 新手场: three seats, three players

struct Player : lobby::FramePort, lobby::ProgramPort, lobby::LobbyView {
    Player(const gamelist::GameList& list, int32_t number, const QString& account,
           const QString& password, const QString& nickname, uint8_t vip)
        : roomLink(session, [this] { return room->receiver(); }) {
        catalogue.setList(list);
        state.login.userNumber = number;
        state.login.accountName = account;
        state.login.password = password;
        state.login.nickname = nickname;
        lobby = std::make_unique<lobby::LobbyController>(session, state, catalogue, *this, *this,
                                                         *this, lobby::LobbySettings{});
        RoomEnvironment env;
        env.gameList = [this]() -> const gamelist::GameList& { return catalogue.list(); };
        env.currentFolder = QStringLiteral("/hall");
        env.startProgram = [this](const QString& program, const QStringList& args) {
            started.push_back({program, args});
            return true;
        };
        room = std::make_unique<RoomController>(roomLink, dialogs, env,
                                                OwnLogin{number, nickname, 1, 0, vip, 4003});
        room->attachViews(&tables, &users);
    }
    ~Player() override { session.Shutdown(); }

    // FramePort: the room layout opens the room page.
    void enterRoomLayout(int server, int roomNumber, int game, int kind) override {
        room->openRoom(server, roomNumber, game, kind);
    }
    void setLobbyMode(int) override {}
    void showPage(const QString&) override {}
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return room->ownSeated(); }
    void showOwnSilver(int64_t) override {}
    // ProgramPort: the game is there and current.
    bool isInstalled(const gamelist::GameEntry&) const override { return true; }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry&, bool) override {}
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry&) override {}
    void startGame(const lobby::GameStart&) override { ++lobbyStarts; }
    void startServiceCentre(int) override {}
    // LobbyView
    void showMessage(const QString& text, MessageIcon) override { lobbyMessages << text; }
    void showNotice(const lobby::LobbyNotice& n) override { lobbyMessages << n.text; }
    void setConnecting(bool) override {}
    void selectKey(int) override {}

    const RoomModel& model() const { return room->model(); }
    bool sees(int32_t user) const { return model().users.contains(user); }

    net::NetSession session;
    app::HallState state;
    lobby::GameCatalogue catalogue;
    std::unique_ptr<lobby::LobbyController> lobby;
    SessionRoomLink roomLink;
    FakeDialogs dialogs;
    FakeTables tables;
    FakeUsers users;
    std::unique_ptr<RoomController> room;
    std::vector<std::pair<QString, QStringList>> started;
    int lobbyStarts = 0;
    QStringList lobbyMessages;
};

TEST(RoomEndToEnd, PlayersMeetSitWithAPasswordGetReadyPlayAndSeeTheirNewFigures) {
    test_support::CentreProcess centre;
    ASSERT_TRUE(centre.start(QStringLiteral(CENTRE_PROGRAM), QStringLiteral(ASSETS_DIR)))
        << centre.errorText().toStdString();
    const FetchResult served =
        FetchBody(centre.webBase() + QStringLiteral("/downexe/XMLINIT.CFG"), 1 << 20, 10);
    ASSERT_EQ(served.outcome, FetchOutcome::Ok);
    const std::optional<gamelist::GameList> list = gamelist::ReadGameList(
        std::string_view(served.body.constData(), size_t(served.body.size())));
    ASSERT_TRUE(list);

    // lanzuan is a member (tier 1): only members may give a table a password.
    Player owner(*list, 100001, QStringLiteral("lanzuan"), QStringLiteral("Blue2026ok"),
                 QStringLiteral("蓝色海洋"), 1);
    Player second(*list, 100000, QStringLiteral("player0"), QStringLiteral("Play2026ok"),
                  QStringLiteral("阿拉小弟"), 0);
    Player third(*list, 100002, QStringLiteral("huangzuan"), QStringLiteral("Yellow2026ok"),
                 QStringLiteral("金色阳光"), 2);
    Player* players[] = {&owner, &second, &third};

    for (Player* p : players) p->lobby->enterRoom(kGame, kServerId, kRoomId);
    ASSERT_TRUE(test_support::SpinUntil(
        [&] {
            return owner.sees(100000) && owner.sees(100002) && second.sees(100001) &&
                   third.sees(100001) && second.sees(100002);
        },
        20000))
        << owner.lobbyMessages.join('|').toStdString();

    // The owner's settings get a table password.
    owner.room->openSettings(nullptr);
    ASSERT_TRUE(test_support::SpinUntil([&] { return owner.dialogs.notices.empty(); }));
    SettingsForm form = FormFrom(owner.room->settings());
    form.passwordChecked = true;
    form.password = QStringLiteral("门票");
    ASSERT_TRUE(owner.room->changeSettings(form));
    ASSERT_TRUE(test_support::SpinUntil([&] { return !owner.dialogs.notices.empty(); }));
    ASSERT_EQ(owner.dialogs.notices.back().text, texts::kSettingsChanged);

    // The owner sits first: the table takes the password, the others see it.
    owner.room->seatClicked(0, 0);
    ASSERT_TRUE(test_support::SpinUntil([&] {
        return second.model().tables[0].seats[0].occupied() &&
               third.model().tables[0].seats[0].occupied() && owner.model().ownSeated();
    }));
    EXPECT_EQ(second.model().tables[0].password, QStringLiteral("门票"));
    EXPECT_EQ(owner.dialogs.passwordAsked, 0);

    // A wrong password is refused at home, the right one seats.
    second.dialogs.passwordAnswer = QStringLiteral("错");
    second.room->seatClicked(0, 1);
    EXPECT_EQ(second.dialogs.messages, QStringList{texts::kWrongPassword});
    second.dialogs.passwordAnswer = QStringLiteral("门票");
    second.room->seatClicked(0, 1);
    third.dialogs.passwordAnswer = QStringLiteral("门票");
    third.room->seatClicked(0, 2);
    EXPECT_EQ(second.dialogs.passwordAsked, 2);
    EXPECT_EQ(third.dialogs.passwordAsked, 1);
    ASSERT_TRUE(test_support::SpinUntil([&] {
        return second.model().ownSeated() && third.model().ownSeated() &&
               owner.model().tables[0].occupiedCount() == 3;
    })) << second.dialogs.messages.join('|').toStdString();

    const int32_t silverBefore = owner.model().own.silver;
    const int32_t gamesBefore = owner.model().own.wins + owner.model().own.losses;
    for (Player* p : players) {
        EXPECT_EQ(p->tables.readyShownAt, 0);
        p->room->readyPressed();
    }
    ASSERT_TRUE(test_support::SpinUntil(
        [&] {
            return owner.started.size() == 1 && second.started.size() == 1 &&
                   third.started.size() == 1;
        },
        20000));
    const gamelist::ServerEntry* server = owner.catalogue.serverOf(kGame, kServerId);
    ASSERT_NE(server, nullptr);
    for (Player* p : players) {
        SCOPED_TRACE(p->state.login.accountName.toStdString());
        EXPECT_EQ(p->lobbyStarts, 0);  // the start came to the room, not to the lobby
        EXPECT_EQ(p->started[0].first, QStringLiteral("/hall/games/ddz/ddz"));
        const QStringList fields = p->started[0].second.value(0).split(u',');
        ASSERT_EQ(fields.size(), 12) << p->started[0].second.value(0).toStdString();
        const int seat = p->model().ownSeatIndex();
        EXPECT_EQ(fields[0], QStringLiteral("127.0.0.1"));
        EXPECT_EQ(fields[1], QString::number(server->port));
        EXPECT_EQ(fields[2], QString::number(p->state.login.userNumber));
        EXPECT_EQ(fields[3], p->state.login.nickname);
        EXPECT_EQ(fields[5], QString::number(kRoomId - server->roomBase));
        EXPECT_EQ(fields[6], QStringLiteral("0"));
        EXPECT_EQ(fields[7], QString::number(seat));
        EXPECT_EQ(fields[8], QStringLiteral("10"));  // the room's value
        // The seat's ticket: drawn by the centre, known only to its player.
        const int32_t ticket = p->model().tables[0].seats[size_t(seat)].gameValue;
        EXPECT_GT(ticket, 0);
        EXPECT_EQ(fields[9], QString::number(ticket));
        EXPECT_EQ(fields[11], QStringLiteral("0"));  // start mode 1 adds the room kind
    }
    const int32_t ownerTicket = owner.model().tables[0].seats[0].gameValue;
    EXPECT_EQ(second.model().tables[0].seats[0].gameValue, 0);
    EXPECT_NE(ownerTicket, 0);

    // No program joins: the centre plays for everybody, and the result reaches every hall.
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return owner.model().own.wins + owner.model().own.losses == gamesBefore + 1; },
        90000));
    EXPECT_NE(owner.model().own.silver, silverBefore);
    ASSERT_TRUE(test_support::SpinUntil([&] {
        const auto seen = second.model().users.find(100001);
        return seen && seen->silver == owner.model().own.silver;
    }));
    EXPECT_EQ(owner.model().tables[0].seats[0].state, net::room::kSeated);
}

}  // namespace
}  // namespace hall::room::testing

/*
 * Checks the pure rules behind launching: when a required version counts as current, which
 * parameter line starts a game, and how service-centre paths and question texts are built. Each
 * test feeds fixed inputs to one rule function and compares exact results.
 */
#include "hall/lobby/logic/program_rules.h"

#include <gtest/gtest.h>

using namespace hall::lobby;

TEST(ProgramRules, VersionRule) {
    const ProductVersion installed{1, 2, 7, 9};
    struct Case {
        const char* text;
        std::optional<ProductVersion> program;
        bool current;
    } cases[] = {
        {"0,0,0,0", std::nullopt, true},  // asks for nothing, even of a missing program
        {"0,0,5,5", installed, true},     {"1,2,0,0", installed, true},  // c and d are not compared
        {"1,3,0,0", installed, false},    {"2,2,7,9", installed, false},
        {"1,2,0,0", std::nullopt, false},  // no marker: not current
        {"1,2", installed, true},          // not four numbers: nothing to ask for
    };
    // The required text is printed with a failure so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(VersionIsCurrent(c.text, c.program), c.current) << c.text;
}

namespace {

gamelist::GameList ListWithGameKind(uint8_t kind) {
    gamelist::GameList list;
    gamelist::GameEntry game;
    game.id = 3;
    game.name = "中国象棋";
    game.programPath = "\\games\\xq\\xq";
    game.gameKind = kind;
    list.games = {game};
    gamelist::ServerEntry other{3, 7, "其他", "10.0.0.9", 0, 6001, "0,0,0,0", 700};
    gamelist::ServerEntry server{3, 4, "象棋一区", "127.0.0.5", 0, 5004, "1,70,0,1", 400};
    list.servers = {other, server};
    gamelist::RoomEntry room{3, 4, 2, "快棋场", 24, 0, 30, 5};
    list.rooms = {room};
    return list;
}

// The session sits on game 3, server 4, room 2, the records ListWithGameKind provides.
LaunchSession Session() {
    LaunchSession s;
    s.userNumber = 123456;
    s.nickname = QStringLiteral("棋手");
    s.faceNumber = 7;
    s.gender = 1;
    s.chatPort = 5100;
    s.currentGame = 3;
    s.currentServer = 4;
    s.currentRoom = 2;
    return s;
}

}  // namespace

TEST(ProgramRules, GameParametersAddTheRoomKindOnlyForKindsOneAndTwelve) {
    // The session's game, server 4 and room 2 select the server address, port and room values that
    // appear in the base line.
    const GameStart start{/*table*/ 11, /*seat*/ 1, /*server*/ 4, /*room number*/ 402};
    const QString base = QStringLiteral("127.0.0.5,5004,123456,棋手,7,2,11,1,30,1,5100");
    const std::pair<uint8_t, QString> cases[] = {
        {1, base + QStringLiteral(",5")},
        {2, base},
        {12, base + QStringLiteral(",5")},
    };
    // Kinds 1 and 12 append ",5" to the line; kind 2 leaves it as it is.
    for (const auto& [kind, expected] : cases) {
        const GameLaunchPlan plan =
            PlanGameStart(ListWithGameKind(kind), Session(), start, QStringLiteral("/hall"));
        ASSERT_TRUE(plan.launch) << int(kind);
        EXPECT_EQ(plan.launch->parameters, expected) << int(kind);
        // The backslash path "\\games\\xq\\xq" is appended to "/hall" with its separators turned
        // into slashes.
        EXPECT_EQ(plan.launch->program, QStringLiteral("/hall/games/xq/xq"));
        EXPECT_TRUE(plan.error.isEmpty());
    }
}

TEST(ProgramRules, GameStartForAnotherServerOrWithoutServerRecord) {
    const auto list = ListWithGameKind(2);
    // A start for server 7, while the session is on server 4, yields neither a launch nor an
    // error.
    GameStart other{0, 0, 7, 700};
    const GameLaunchPlan ignored = PlanGameStart(list, Session(), other, QStringLiteral("/h"));
    EXPECT_FALSE(ignored.launch);
    EXPECT_TRUE(ignored.error.isEmpty());

    LaunchSession s = Session();
    s.currentServer = 9;
    // The session is on server 9, for which the list has no record, so the plan carries an error
    // naming both ids.
    const GameLaunchPlan missing =
        PlanGameStart(list, s, GameStart{0, 0, 9, 900}, QStringLiteral("/h"));
    EXPECT_FALSE(missing.launch);
    EXPECT_EQ(missing.error,
              QStringLiteral("Error to find game server address! ServerID:9, GameID:3"));
}

TEST(ProgramRules, ServiceCentreFilesAndQuestions) {
    // The leading "\\.\\" is dropped and the rest appended to the folder.
    EXPECT_EQ(ServiceCentreFile(QStringLiteral("/opt/hall/"), "\\.\\coffrex"),
              QStringLiteral("/opt/hall/coffrex"));
    // A path without that form yields the folder with its trailing slash removed.
    EXPECT_EQ(ServiceCentreFile(QStringLiteral("/opt/hall/"), "x"), QStringLiteral("/opt/hall"));
    EXPECT_EQ(ServiceCentreVersionFile(QStringLiteral("/cur"), "\\.\\coffrex"),
              QStringLiteral("/cur/coffrex"));
    EXPECT_EQ(InstallQuestion(QStringLiteral("斗地主")),
              QStringLiteral("斗地主您尚未安装，是否现在就下载？"));
    EXPECT_EQ(UpdateQuestion(QStringLiteral("升级")),
              QStringLiteral("升级有新版本，需要升级。下载吗？"));
}

// Two real demo-game programs play a dice game to its end against the centre's table games,
// rolling by themselves (TESSELAR_DEMO_AUTOPLAY=1), offscreen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QStringList>
#include <mutex>
#include <thread>

#include "centre/game/game_servers.h"
#include "centre/game/table_games.h"
#include "tests/centre/centre_test_support.h"

namespace {

using namespace std::chrono_literals;

// Runs end to end: the table game is opened on the centre's loop, both programs are then started
// and awaited, and only after both have finished is the recorded outcome read.
TEST(DicePrograms, TwoProgramsPlayToTheResult) {
    centre_test::RunningCentre centre;
    std::mutex mutex;
    std::optional<centre::GameOutcome> outcome;
    std::unique_ptr<centre::TableGames> games;
    const centre::RoomKey room{1, 1};
    // TableGames is built and started inside the centre's loop, and the outcome callback writes
    // under the mutex because the test thread reads the outcome afterwards.
    centre.onLoop([&](centre::CentreApp& app) {
        centre::TableGameSettings settings;
        settings.turnTimeout = 20s;  // the programs roll long before
        settings.recordFolder = centre.dataDir() / "records";
        // Every hall number resolves to the loopback address, where both programs run.
        settings.hallAddressOf = [](int32_t) { return std::optional<std::string>("127.0.0.1"); };
        games = std::make_unique<centre::TableGames>(app.loop(), settings,
                                                     [&](const centre::GameOutcome& o) {
                                                         std::lock_guard lock(mutex);
                                                         outcome = o;
                                                     });
        app.gameServers().setTableGames(games.get());
        // The table (6), the seats (0 and 3), the names and the per-player numbers here are the
        // same as the fields of the two program command lines below.
        EXPECT_TRUE(games->start(room, 6, 10, {{100000, 0, "甲", 5151}, {100001, 3, "乙", 6262}}));
    });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSELAR_DEMO_AUTOPLAY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The programs' running-game locks live in the runtime folder: a folder of this test's own,
    // so another test's programs for the same users, running alongside, cannot hold them.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess programs[2];
    // Eleven-field command lines. %1 becomes the port of the centre's game server, which is only
    // known at run time.
    const char* lines[2] = {"127.0.0.1,%1,100000,甲,1,1,6,0,10,5151,4003",
                            "127.0.0.1,%1,100001,乙,1,1,6,3,10,6262,4003"};
    for (int i = 0; i < 2; ++i) {
        programs[i].setProcessEnvironment(environment);
        programs[i].start(QStringLiteral(DEMO_GAME_PROGRAM),
                          {QString::fromUtf8(lines[i]).arg(centre.gameServerPort(1))});
    }
    for (QProcess& program : programs) {
        // If a program hangs, the test fails here with its standard error as the message, and
        // ASSERT stops the test before the outcome is checked; in the worst case the two waits
        // take 40 seconds.
        ASSERT_TRUE(program.waitForFinished(20000)) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("demo-game link=已连接游戏服务器")))
            << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("赢了！"))) << out.toStdString();
    }
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(outcome.has_value());
        ASSERT_EQ(outcome->seats.size(), 2u);
        // Exactly one of the two seats won, and the silver won and lost cancels out.
        EXPECT_NE(outcome->seats[0].won, outcome->seats[1].won);
        EXPECT_EQ(outcome->seats[0].silverDelta + outcome->seats[1].silverDelta, 0);
        EXPECT_GT(outcome->seats[0].total, 0);  // both rolled
        EXPECT_GT(outcome->seats[1].total, 0);
    }
    // Teardown runs on the loop. The game servers drop their pointer first, so nothing uses the
    // TableGames after reset frees it.
    centre.onLoop([&](centre::CentreApp& app) {
        app.gameServers().setTableGames(nullptr);
        games.reset();
    });
}

}  // namespace

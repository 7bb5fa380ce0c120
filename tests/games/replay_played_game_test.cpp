// End to end: two real demo-game programs play a dice game against the centre's table games;
// its record is fetched for one of its players over the centre's web server by the hall's
// records fetch, into the replay player's folder, and the replay player plays it to the result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>

#include "centre/game/game_servers.h"
#include "centre/game/table_games.h"
#include "games/replay/record_list.h"
#include "games/replay/replay_window.h"
#include "hall/replay/logic/record_fetch.h"
#include "tests/centre/centre_test_support.h"

namespace {

using namespace std::chrono_literals;

TEST(ReplayOfAPlayedGame, ItsPlayerDownloadsTheRecordAndPlaysItBack) {
    centre_test::RunningCentre centre;
    std::mutex mutex;  // guards outcome, written on the centre's loop
    std::optional<centre::GameOutcome> outcome;
    std::unique_ptr<centre::TableGames> games;
    centre.onLoop([&](centre::CentreApp& app) {
        centre::TableGameSettings settings;
        settings.turnTimeout = 20s;
        settings.recordFolder = app.config().recordDir();  // where the web server serves from
        settings.servers[1] = {1, 0};                      // server 1 runs game 1
        settings.hallAddressOf = [](int32_t) { return std::optional<std::string>("127.0.0.1"); };
        games = std::make_unique<centre::TableGames>(app.loop(), settings,
                                                     [&](const centre::GameOutcome& o) {
                                                         std::lock_guard lock(mutex);
                                                         outcome = o;
                                                     });
        app.gameServers().setTableGames(games.get());
        EXPECT_TRUE(
            games->start({1, 1}, 2, 10, {{100000, 0, "甲", 7171}, {100001, 1, "乙", 8282}}));
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSELAR_DEMO_AUTOPLAY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The programs' running-game locks live in the runtime folder: a folder of this test's own,
    // so another test's programs for the same users, running alongside, cannot hold them.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess programs[2];
    const char* lines[2] = {"127.0.0.1,%1,100000,甲,1,1,2,0,10,7171,4003",
                            "127.0.0.1,%1,100001,乙,1,1,2,1,10,8282,4003"};
    for (int i = 0; i < 2; ++i) {
        programs[i].setProcessEnvironment(environment);
        programs[i].start(QStringLiteral(DEMO_GAME_PROGRAM),
                          {QString::fromUtf8(lines[i]).arg(centre.gameServerPort(1))});
    }
    for (QProcess& program : programs) ASSERT_TRUE(program.waitForFinished(20000));
    bool firstWon = false;
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(outcome.has_value());
        firstWon = outcome->seats[0].won;
    }
    centre.onLoop([&](centre::CentreApp& app) {
        app.gameServers().setTableGames(nullptr);
        games.reset();
    });

    QTemporaryDir hall;
    const ReplayGame player{QStringLiteral("斗地主"), QStringLiteral("games\\ddz"), 1001,
                            QStringLiteral("dice-replay"), 1};
    const QString webBase = QStringLiteral("http://127.0.0.1:%1").arg(centre.webPort());
    const auto fetched = hall::replay::FetchGameRecords(
        webBase, 1, {100000, QStringLiteral("player0"), QStringLiteral("Play2026ok")},
        hall::replay::RecordTargetFolder(hall.path() + u'/', player, 100000, 1));
    ASSERT_EQ(fetched.status, hall::replay::RecordFetchStatus::kDone);
    EXPECT_EQ(fetched.newFiles, 1);

    dice_replay::ReplayWindow window(
        dice_replay::RecordsFolderOf((hall.path() + QStringLiteral("/games/ddz")).toStdString()));
    ASSERT_NE(window.steps(), nullptr);
    const auto& record = window.steps()->record();
    ASSERT_EQ(record.players.size(), 2u);
    EXPECT_EQ(record.players[0].name, "甲");
    EXPECT_EQ(record.results[0].won, firstWon);
    EXPECT_GE(record.rolls.size(), 2u);
    window.setPlayInterval(1);
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->accessibleName() == QStringLiteral("播放"))
            QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.steps()->resultShown(); }, 5000));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The replay panel: the tree from Dirconfig.ini's players, the installed test, what a double
// click, Enter and the right-click menu do for installed and missing players.
#include "hall/replay/ui/replay_panel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "formats/dice_record.h"
#include "hall/replay/logic/replay_texts.h"

namespace hall::replay {
namespace {

using lobby::GameStart;

// isInstalled is true only for game ids in `installed`, and isCurrent is always true. offerInstall
// logs "install <id> ask" or "install <id> now" into `calls`, and the remaining port methods do
// nothing.
struct FakePrograms : lobby::ProgramPort {
    bool isInstalled(const gamelist::GameEntry& g) const override {
        return installed.contains(g.id);
    }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry& g, bool ask) override {
        calls << QStringLiteral("install %1 %2").arg(g.id).arg(ask ? "ask" : "now");
    }
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry&) override {}
    void startGame(const GameStart&) override {}
    void startServiceCentre(int) override {}
    QSet<int> installed;
    QStringList calls;
};

// Three games with ids 1 to 3 and program paths "\games\gN\gN". No game 9 exists, so a player
// pointing at games\g9 has no entry to install.
gamelist::GameList Games() {
    gamelist::GameList list;
    for (int id : {1, 2, 3}) {
        gamelist::GameEntry game;
        game.id = static_cast<uint8_t>(id);
        game.name = "game" + std::to_string(id);
        game.programPath = "\\games\\g" + std::to_string(id) + "\\g" + std::to_string(id);
        list.games.push_back(game);
    }
    return list;
}

// Program starts are logged into programs_.calls, the same list that records install offers. A
// single expectation therefore checks which of the two happened and in what order.
class ReplayPanelTest : public ::testing::Test {
  protected:
    ReplayPanelTest() {
        settings_.programFolder = QStringLiteral("/hall/");
        settings_.gameList = [this]() -> const gamelist::GameList& { return games_; };
        // Returning true tells the panel that the start succeeded.
        settings_.start = [this](const QString& program, const QStringList& args) {
            programs_.calls << QStringLiteral("start %1 [%2]").arg(program, args.join(','));
            return true;
        };
    }
    // Dirconfig.ini with the given text, read as the hall reads it.
    QVector<ReplayGame> playersOf(const QByteArray& ini) {
        const QString path = dir_.filePath(QStringLiteral("Dirconfig.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        return LoadDirConfig(path, QStringLiteral("http://127.0.0.1:8080")).fuPan;
    }
    // Walks the tree depth first, one line per item. The root has no indent, its children two
    // spaces and grandchildren four, and each line ends with ":" and the item data. Only two
    // ancestor levels are checked, so deeper items would also get four spaces.
    static QStringList Texts(const QTreeWidget& tree) {
        QStringList texts;
        // QTreeWidgetItemIterator takes a non-const tree, hence the const_cast.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
            texts << QStringLiteral("%1%2:%3")
                         .arg((*it)->parent() ? ((*it)->parent()->parent() ? "    " : "  ") : "")
                         .arg((*it)->text(0))
                         .arg(ReplayPanel::itemDataOf(*it));
        return texts;
    }
    // Returns the first match in depth-first order. For item data 0 that is the root, because the
    // group also carries 0.
    QTreeWidgetItem* itemOf(ReplayPanel& panel, int itemData) {
        for (QTreeWidgetItemIterator it(&panel); *it; ++it)
            if (ReplayPanel::itemDataOf(*it) == itemData) return *it;
        return nullptr;
    }

    QTemporaryDir dir_;
    gamelist::GameList games_ = Games();
    FakePrograms programs_;
    ReplayPanelSettings settings_;
};

// The tree is always root, group, then one node per player in section order. FuPanGame1 lacks
// gameDir and exename, and FuPanGame2 has no keys, so it shows the default name and type id 1002.
TEST_F(ReplayPanelTest, TreeFromDirconfig) {
    ReplayPanel panel(programs_, settings_);
    EXPECT_EQ(panel.accessibleName(), kReplayTreeName);

    // With no [FuPan] section only the root and group nodes appear, both with item data 0.
    panel.setPlayers(playersOf("[DIRSERVERCOUNT]\r\nCOUNT=1\r\n"));  // GameCount missing
    EXPECT_EQ(Texts(panel), (QStringList{"Morvala游戏中心:0", "  复盘游戏:0"}));

    panel.setPlayers(
        playersOf("[FuPan]\r\nGameCount=3\r\n"
                  "[FuPanGame0]\r\nname=g-one\r\ngameDir=games\\g1\r\ntypeid=1001\r\n"
                  "exename=dice-replay\r\n"
                  "[FuPanGame1]\r\nname=g-three\r\ntypeid=1003\r\n"
                  "[FuPanGame2]\r\n"));  // every key defaulted
    EXPECT_EQ(Texts(panel), (QStringList{"Morvala游戏中心:0", "  复盘游戏:0", "    g-one:1001",
                                         "    g-three:1003", "    Morvala地主:1002"}));
    for (QTreeWidgetItemIterator it(&panel); *it; ++it) EXPECT_TRUE((*it)->isExpanded());
    // A screenshot is saved only when the environment variable is set, and it affects no
    // assertion.
    if (const QString shot = qEnvironmentVariable("REPLAY_PANEL_SCREENSHOT"); !shot.isEmpty()) {
        panel.resize(240, 200);
        panel.show();
        panel.grab().save(shot);
    }
    // Root 0 and group 1. A player's picture is 4 plus its 1-based position: the first player
    // (node 2) gets 5, the third (node 4) gets 7.
    const auto nodes = panel.controller().tree();
    EXPECT_EQ(nodes[0].picture, 0);
    EXPECT_EQ(nodes[1].picture, 1);
    EXPECT_EQ(nodes[2].picture, 5);  // 4 + the player's 1-based position
    EXPECT_EQ(nodes[4].picture, 7);
    // programOf joins programFolder, gameDir with slashes and exename: "/hall/" + "games/g1" +
    // "/dice-replay".
    EXPECT_EQ(panel.controller().programOf(panel.controller().players()[0]),
              QStringLiteral("/hall/games/g1/dice-replay"));
}

// An installed player starts its program with no arguments. A listed but missing game is offered
// for install with a question on activation and at once from the menu. A player with no game in
// the list gets the same menu but does nothing, and the root and group get no menu.
TEST_F(ReplayPanelTest, InstalledPlayersStartOthersAreOffered) {
    ReplayPanel panel(programs_, settings_);
    QVector<ReplayGame> players(3);
    players[0] = {QStringLiteral("one"), QStringLiteral("games\\g1"), 1001,
                  QStringLiteral("dice-replay"), 1};
    players[1] = {QStringLiteral("two"), QStringLiteral("games\\g2"), 1002,
                  QStringLiteral("dice-replay"), 1};
    players[2] = {QStringLiteral("nine"), QStringLiteral("games\\g9"), 1009,
                  QStringLiteral("dice-replay"), 1};  // no game 9 in the list
    panel.setPlayers(players);
    // `installed` is set only after setPlayers, yet 1001 still starts. Installation must therefore
    // be read when an item is acted on.
    programs_.installed = {1};

    struct Case {
        int itemData;
        ReplayMenu menu;
        QStringList onActivate, onMenu;
    };
    const Case cases[] = {
        {1001, ReplayMenu::kDownloadRecords, {"start /hall/games/g1/dice-replay []"}, {}},
        {1002, ReplayMenu::kDownloadLatest, {"install 2 ask"}, {"install 2 now"}},
        {1009, ReplayMenu::kDownloadLatest, {}, {}},
        {0, ReplayMenu::kNone, {}, {}},  // root and group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemData);
        QTreeWidgetItem* item = itemOf(panel, c.itemData);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(panel.menuFor(item), c.menu);
        programs_.calls.clear();
        panel.setCurrentItem(item);
        // Enter on the current item must do exactly what a double click does, checked separately
        // just below.
        QTest::keyClick(&panel, Qt::Key_Return);  // Enter is the double click
        EXPECT_EQ(programs_.calls, c.onActivate);
        programs_.calls.clear();
        emit panel.itemDoubleClicked(item, 0);
        EXPECT_EQ(programs_.calls, c.onActivate);
        programs_.calls.clear();
        // Only the install menu is chosen here, because kDownloadRecords starts a network fetch
        // that is tested on its own.
        if (c.menu == ReplayMenu::kDownloadLatest) {
            panel.controller().menuChosen(c.itemData);
            EXPECT_EQ(programs_.calls, c.onMenu);
        }
    }
    EXPECT_EQ(ReplayPanelController::MenuText(ReplayMenu::kDownloadRecords),
              QStringLiteral("下载此游戏的复盘文件"));
    EXPECT_EQ(ReplayPanelController::MenuText(ReplayMenu::kDownloadLatest),
              QStringLiteral("下载最新版本"));
}

// The fetch must run off the UI thread, and its saved file must land under the program folder's
// games/g1/records/100000/1.
TEST_F(ReplayPanelTest, DownloadingRecordsRunsOffTheUiThreadIntoThePlayersFolder) {
    dice_record::Record record;
    record.gameId = 5;
    record.gameNumber = 1;
    record.players = {{0, 100000, "a"}, {1, 100001, "b"}};
    record.rolls = {{0, 1, {1, 2}, false}, {1, 1, {3, 4}, false}};
    record.results = {{-10, false, false}, {10, true, false}};
    const QByteArray bytes = QByteArray::fromStdString(dice_record::Write(record));
    Qt::HANDLE uiThread = QThread::currentThreadId();
    // The flag is written on the fetch thread and read on the test thread, hence the atomic.
    std::atomic<bool> offUiThread{true};
    settings_.programFolder = dir_.path() + u'/';
    settings_.credentials = [] { return RecordCredentials{100000, "player0", "pw"}; };
    settings_.webBase = QStringLiteral("http://centre");
    // Only the listing and 5.dice URLs under the web base answer; any other URL gets 404.
    settings_.httpGet = [&](const QString& url, const QList<QByteArray>&, int) {
        if (QThread::currentThreadId() == uiThread) offUiThread = false;
        if (url == QStringLiteral("http://centre/records/1/"))
            return FetchResult{FetchOutcome::Ok, "5.dice\n", 200};
        if (url == QStringLiteral("http://centre/records/1/5.dice"))
            return FetchResult{FetchOutcome::Ok, bytes, 200};
        return FetchResult{FetchOutcome::HttpError, {}, 404};
    };
    QStringList shown;
    settings_.showOutcome = [&](const QString& text) { shown << text; };
    ReplayPanel panel(programs_, settings_);
    panel.setPlayers({{QStringLiteral("斗地主"), QStringLiteral("games\\g1"), 1001,
                       QStringLiteral("dice-replay"), 1}});
    programs_.installed = {1};
    QSignalSpy done(&panel, &ReplayPanel::recordsFetched);
    panel.controller().menuChosen(1001);
    // fetching() is true right after menuChosen returns, so the fetch finishes asynchronously.
    EXPECT_TRUE(panel.fetching());
    // wait() runs the event loop so the completion can reach the UI thread and emit recordsFetched
    // within 5 s.
    ASSERT_TRUE(done.wait(5000));
    EXPECT_FALSE(panel.fetching());
    EXPECT_TRUE(offUiThread);
    // The outcome text carries the player's name and the count of new files.
    EXPECT_EQ(shown, QStringList{QStringLiteral("斗地主：已下载 1 个复盘文件。")});
    QFile saved(dir_.filePath(QStringLiteral("games/g1/records/100000/1/5.dice")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
}

}  // namespace
}  // namespace hall::replay

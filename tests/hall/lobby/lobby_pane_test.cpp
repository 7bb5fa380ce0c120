// The lobby pane's widgets: the tab buttons and their panels, the tree's items as the model
// says, the keyboard path to a double-click, and (with LOBBY_SCREENSHOT=<file>) a picture of
// the pane built from the game list in LOBBY_GAMELIST.
#include "hall/lobby/ui/lobby_pane.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "hall/lobby/ui/lobby_tree_widget.h"
#include "tests/hall/lobby/lobby_fixtures.h"

namespace hall::lobby {
namespace {

struct QuietFrame : FramePort {
    void enterRoomLayout(int, int, int, int) override {}
    void setLobbyMode(int) override {}
    void showPage(const QString& url) override { pages << url; }
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return false; }
    void showOwnSilver(int64_t) override {}
    QStringList pages;
};

struct InstalledPrograms : ProgramPort {
    bool isInstalled(const gamelist::GameEntry&) const override { return installed; }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry& g, bool) override { offered << g.id; }
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry& p) override { opened << p.id; }
    void startGame(const GameStart&) override {}
    void startServiceCentre(int) override {}
    bool installed = false;
    QList<int> offered, opened;
};

class LobbyPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString source = qEnvironmentVariable("LOBBY_GAMELIST");
        QFile out(dir.path() + "/XMLINIT.CFG");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        if (source.isEmpty()) {
            const std::string bytes = gamelist::WriteGameList(testing::SmallList());
            out.write(bytes.data(), qint64(bytes.size()));
        } else {
            QFile in(source);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            out.write(in.readAll());
        }
        out.close();
        state.dirConfig.xmlHall0 = "XMLINIT.CFG";
        pane = std::make_unique<LobbyPane>(
            session, state, catalogue, frame, programs,
            LobbySettings{"http://web", dir.path() + '/'},
            qEnvironmentVariable("LOBBY_PROGRAM_FOLDER", dir.path() + '/'));
        pane->resize(240, 450);
        ASSERT_TRUE(pane->load([](const QString&, const QString&) { return false; }));
    }

    QTemporaryDir dir;
    net::NetSession session;
    app::HallState state;
    GameCatalogue catalogue;
    QuietFrame frame;
    InstalledPrograms programs;
    std::unique_ptr<LobbyPane> pane;
};

TEST_F(LobbyPaneTest, TabsSwitchOnePanelAtATime) {
    pane->show();
    EXPECT_EQ(pane->currentPanel(), LobbyPane::kGames);
    EXPECT_TRUE(pane->tabButton(LobbyPane::kMatches)->isHidden());
    const QString names[] = {"游戏", "服务", "活动", "复盘", "比赛"};
    for (int i = 0; i < LobbyPane::kPanelCount; ++i) {
        EXPECT_EQ(pane->tabButton(LobbyPane::Panel(i))->text(), names[i]);
        EXPECT_EQ(pane->tabButton(LobbyPane::Panel(i))->accessibleName(), names[i]);
    }
    pane->tabButton(LobbyPane::kReplays)->click();
    EXPECT_EQ(pane->currentPanel(), LobbyPane::kReplays);
    EXPECT_FALSE(pane->tree()->isVisible());
    pane->tabButton(LobbyPane::kGames)->click();
    EXPECT_TRUE(pane->tree()->isVisible());

    // The replay panel takes the placeholder's place and shows under its tab.
    QPointer<QWidget> replays = new QLabel(QStringLiteral("replays"));
    pane->setReplayPanel(replays);
    pane->tabButton(LobbyPane::kReplays)->click();
    EXPECT_TRUE(replays->isVisible());
    EXPECT_EQ(pane->currentPanel(), LobbyPane::kReplays);
    pane->tabButton(LobbyPane::kActivities)->click();
    EXPECT_FALSE(replays->isVisible());
}

TEST_F(LobbyPaneTest, TreeMirrorsTheModelAndAnswersTheKeyboard) {
    pane->show();
    if (const QString shot = qEnvironmentVariable("LOBBY_SCREENSHOT"); !shot.isEmpty()) {
        QTest::qWait(2200);  // the games' own pictures come after two seconds
        pane->grab().save(shot);
    }
    if (!qEnvironmentVariableIsEmpty("LOBBY_GAMELIST")) return;  // the rest knows the small list
    LobbyTreeWidget* tree = pane->tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "游戏大厅 (0)");
    EXPECT_EQ(root->child(0)->child(0)->text(0), "跳棋 (0)");
    EXPECT_EQ(root->child(0)->child(1)->text(0), "帮助 ");
    EXPECT_EQ(tree->visualItemRect(root).height(), LobbyTreeWidget::kItemHeight);

    // A count refresh relabels the items in place.
    pane->controller().model().refreshCounts({{4, 5, 1, 6}});
    EXPECT_EQ(root->child(0)->child(0)->text(0), "跳棋 (6)");
    EXPECT_EQ(root->child(0)->child(0)->child(0)->text(0), "休闲场 (6)");

    // Selecting a game (keyboard) shows its page; Enter on it is its double-click.
    tree->setFocus();
    tree->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(frame.pages.last(), "http://web/client/gameinfo_4.html");
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(programs.offered, QList<int>{4});

    // The controller's own selection does not run the selection rule.
    frame.pages.clear();
    pane->selectKey(1007);
    EXPECT_EQ(tree->currentItem()->text(0), "升级 (0)");
    EXPECT_TRUE(frame.pages.isEmpty());
}

}  // namespace
}  // namespace hall::lobby

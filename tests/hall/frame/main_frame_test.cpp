// The main frame's window driven offscreen with fake links and a fake lobby.
#include "hall/frame/ui/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QStringList>
#include <QTreeWidget>
#include <QWebEngineView>

#include "hall/frame/ui/boss_key_binding.h"
#include "hall/frame/ui/title_bar.h"

using namespace hall::frame;

namespace {

// Counts the leaves sent, whatever their arguments.
struct FakeLinks : FrameLinks {
    bool up = true;
    int leaves = 0;
    bool gameLinkUp() const override { return up; }
    void sendLeave(int32_t, bool) override { ++leaves; }
};

// Counts how often the room is left; the game list supplies the program whose lock decides a
// close.
struct FakeLobby : hall::lobby::LobbyControl {
    gamelist::GameList games;
    int left = 0;
    void leaveRoom() override { ++left; }
    void closeChatLink() override {}
    const gamelist::GameList& gameList() const override { return games; }
};

class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options_.userNumber = 100005;
        // Keeps the frame from building a QWebEngineView, which the pane test checks.
        options_.webView = false;
        // Port 1 on loopback: nothing listens there.
        options_.startPage = QStringLiteral("http://127.0.0.1:1/client.aspx");
        // Stands in for the notice dialog: it records the text and returns answer_ as if the user
        // had answered.
        options_.notices.responder = [this](const NoticeOptions& notice) {
            notices_ << notice.text;
            return answer_;
        };
        // A lock counts as held only when its name equals heldLock_, so a test simulates a running
        // game by setting it.
        options_.lockHeld = [this](const std::string& name) { return name == heldLock_; };
        gamelist::GameEntry game;
        // With user 100005 this program's lock name is CHESS100005.
        game.programPath = "\\games\\Chess.exe";
        lobby_.games.games = {game};
    }

    MainFrameOptions options_;
    FakeLinks links_;
    FakeLobby lobby_;
    QStringList notices_;
    int answer_ = QDialog::Accepted;
    std::string heldLock_;
};

TEST_F(MainFrameTest, PanesFollowTheRoomAndLobbyLayouts) {
    MainFrame frame(options_, links_);
    frame.setLobby(&lobby_);
    auto* tree = new QTreeWidget;
    frame.setTreePane(tree);
    frame.resize(1000, 600);
    frame.show();
    EXPECT_EQ(frame.treePane(), tree);
    EXPECT_EQ(frame.currentPage(), options_.startPage);

    EXPECT_EQ(frame.findChild<QWebEngineView*>(), nullptr);  // no web engine when told so
    QSplitter* outer = frame.findChild<QSplitter*>(QStringLiteral("hallWindow"));
    ASSERT_NE(outer, nullptr);
    // The tree column gets 240, FrameLayout's default width.
    EXPECT_EQ(outer->sizes().at(0), 240);

    frame.framePort().enterRoomLayout(1, 2, 3, 0);
    EXPECT_TRUE(frame.tableViewShown());
    QSplitter* left = frame.findChild<QSplitter*>(QStringLiteral("leftColumn"));
    QSplitter* right = frame.findChild<QSplitter*>(QStringLiteral("rightColumn"));
    ASSERT_TRUE(left && right);
    // The panes share the splitter's height less one handle, so the expected sizes are derived
    // from that.
    const int height = right->height() - right->handleWidth();
    // In a room the table view gets 80 % over the chat.
    EXPECT_EQ(right->sizes().at(0), height * 80 / 100);  // table view over the chat
    // The user list keeps 200 below the tree.
    EXPECT_EQ(left->sizes().at(0), height - 200);        // tree over the user list

    frame.gameLinkLost();
    EXPECT_FALSE(frame.tableViewShown());
    EXPECT_EQ(lobby_.left, 1);
    EXPECT_TRUE(frame.chatText().contains(QStringLiteral("失去与服务器连接")));
    // Back in the lobby layout, the table view pane takes the whole height.
    EXPECT_EQ(right->sizes().at(0), height);
}

TEST_F(MainFrameTest, TitleBarShowsTheLoginSilverThenEachUpdate) {
    options_.silver = 1250;
    MainFrame frame(options_, links_);
    auto* label = frame.titleBar()->findChild<QLabel*>(QStringLiteral("silverLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("银子：1250"));
    // 3,000,000,000 does not fit in 32 bits, so the label must carry the full 64-bit value.
    frame.framePort().showOwnSilver(3'000'000'000);  // beyond 32 bits
    EXPECT_EQ(label->text(), QStringLiteral("银子：3000000000"));
    // The label's accessible name follows its text.
    EXPECT_EQ(label->accessibleName(), label->text());
    frame.framePort().showOwnSilver(0);
    EXPECT_EQ(frame.titleBar()->silverText(), QStringLiteral("银子：0"));
}

TEST_F(MainFrameTest, CloseIsRefusedWhileTheGameRunsThenAllowed) {
    MainFrame frame(options_, links_);
    frame.setLobby(&lobby_);
    frame.show();
    heldLock_ = "CHESS100005";
    // close() returns false when the close event is refused; the notice below is the reason shown
    // to the user.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(notices_, QStringList{QStringLiteral("关闭大厅前，请先退出游戏！")});
    EXPECT_EQ(links_.leaves, 0);
    heldLock_.clear();
    // Once the lock is released, the same close goes through and sends its single leave.
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(links_.leaves, 1);
}

TEST_F(MainFrameTest, BossKeyHidesAndShowsTheFrame) {
    MainFrame frame(options_, links_);
    frame.show();
    ASSERT_TRUE(frame.setBossKey(QStringLiteral("q")));
    // Offscreen no key can be grabbed system-wide: the application shortcut stands in.
    EXPECT_EQ(frame.bossKeyBinding().kind(), BossKeyBinding::Kind::Application);
    // Only a system-wide key could show a hidden hall again: it is minimised instead.
    frame.pressBossKey();
    // The first press minimises the frame.
    EXPECT_TRUE(frame.isMinimized());
    // The second press restores it.
    frame.pressBossKey();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.isMinimized());
}

}  // namespace

int main(int argc, char** argv) {
    // Uses offscreen unless the caller chose a platform, so the widgets need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication must exist before any widget is built; gtest then takes its own flags.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

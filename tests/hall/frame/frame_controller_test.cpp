// The frame's rules driven with a recording view, fake links and a fake lobby; the close rule
// against real lock files held by this process.
#include "hall/frame/logic/frame_controller.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/instance_lock.h"
#include "platform/running_game_lock.h"

using namespace hall::frame;

namespace {

// Records each view call as a short text, in call order, so tests can compare whole sequences of
// what the controller did.
struct RecordingView : FrameView {
    QStringList calls;
    void showRoomLayout() override { calls << "room"; }
    void showLobbyLayout() override { calls << "lobby"; }
    void showPage(const QString& url) override { calls << "page " + url; }
    void appendSystemLine(const QString& text) override { calls << "line " + text; }
    void openRoom(int server, int room, int game, int kind) override {
        calls << QStringLiteral("open %1 %2 %3 %4").arg(server).arg(room).arg(game).arg(kind);
    }
    void setTableViewMode(int mode) override { calls << QStringLiteral("mode %1").arg(mode); }
    void showSilverText(const QString& text) override { calls << "silver " + text; }
    bool roomUserSeated() const override { return seated; }
    void clearRoomTables() override { calls << "clear"; }
    // roomUserSeated returns this, letting a test change the seated answer.
    bool seated = false;
};

// A leave is recorded as "leave <user>", with " now" added when beforeExit is set.
struct FakeLinks : FrameLinks {
    bool up = true;
    QStringList sent;
    bool gameLinkUp() const override { return up; }
    // The two numbers are joined without a space; the marker text carries its own leading space.
    void sendLeave(int32_t userNumber, bool beforeExit) override {
        sent << QStringLiteral("leave %1%2").arg(userNumber).arg(beforeExit ? " now" : "");
    }
};

// Records the lobby actions and serves a game list that the close rule reads program paths from.
struct FakeLobby : hall::lobby::LobbyControl {
    QStringList calls;
    gamelist::GameList games;
    void leaveRoom() override { calls << "leaveRoom"; }
    void closeChatLink() override { calls << "closeChatLink"; }
    const gamelist::GameList& gameList() const override { return games; }
};

// Only the program path matters here, because the running-game lock name is made from it.
gamelist::GameEntry Game(const std::string& programPath) {
    gamelist::GameEntry game;
    game.programPath = programPath;
    return game;
}

class FrameControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        // Points XDG_RUNTIME_DIR at a fresh folder so the lock files of these tests are looked for
        // there, as LockPathLiesInTheRuntimeFolder checks.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        // For user 100005 these programs give the lock names CHESS100005 and GO100005, following
        // the naming rule tested below.
        lobby_.games.games = {Game("\\games\\Chess.exe"), Game("\\games\\go.bin")};
        // Plugged in after construction, so the controller's close rule can see the listed games.
        controller_.setLobby(&lobby_);
    }

    QTemporaryDir runtime_;
    RecordingView view_;
    FakeLinks links_;
    FakeLobby lobby_;
    // Declared after view_, links_ and lobby_ so they are constructed before the controller that
    // holds them. It uses the real lock check.
    FrameController controller_{view_, links_, 100005, platform::RunningGameLockHeld};
};

TEST(RunningGameLock, NameIsTheFileNameWithoutExtensionPlusUserNumberUpperCased) {
    struct Case {
        std::string path;
        std::string name;
    };
    // Upper-cased file name without its last extension, followed by the user number.
    const Case cases[] = {
        {"\\games\\Chess.exe", "CHESS100005"},
        {"\\games\\chess.v2.exe", "CHESS.V2100005"},  // the last '.' only
        {"\\games\\noext", "NOEXT100005"},            // no '.': the whole file name
        {"\\games.d\\noext", "NOEXT100005"},          // a '.' in a folder name does not count
        {"games/Unix.sh", "UNIX100005"},
        {"bare", "BARE100005"},
        {"", "100005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::RunningGameLockName(c.path, 100005), c.name) << c.path;
    }
}

TEST_F(FrameControllerTest, LockPathLiesInTheRuntimeFolder) {
    const std::string path = platform::RunningGameLockPath("CHESS100005");
    // rfind at position 0 acts as a starts-with test on the runtime folder plus a slash.
    EXPECT_EQ(path.rfind(runtime_.path().toStdString() + "/", 0), 0u) << path;
    EXPECT_NE(path.find("CHESS100005"), std::string::npos);
}

TEST_F(FrameControllerTest, CloseIsRefusedWhileAGameHoldsItsLock) {
    {
        // The game program's lock, held by this test as the program would.
        auto held = InstanceLock::TryAcquire(QStringLiteral("GO100005"));
        // While this test holds GO100005, the controller for user 100005 finds go.bin's game
        // running.
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(platform::RunningGameLockHeld("GO100005"));
        EXPECT_EQ(controller_.closeRequested(), CloseDecision::GameStillRunning);
        // A refused close sends no leave at all.
        EXPECT_TRUE(links_.sent.isEmpty());
        // Another user's game does not hold this hall open.
        FrameController other(view_, links_, 100006, platform::RunningGameLockHeld);
        other.setLobby(&lobby_);
        // User 100006 gives GO100006, which nobody holds.
        EXPECT_EQ(other.closeRequested(), CloseDecision::Close);
        // Clears what the other controller's close sent, so only the next close's leave is
        // checked.
        links_.sent.clear();
    }
    // The lock was released when held went out of scope.
    EXPECT_FALSE(platform::RunningGameLockHeld("GO100005"));
    EXPECT_EQ(controller_.closeRequested(), CloseDecision::Close);
    // An allowed close with the game link up sends exactly one leave, with beforeExit set.
    EXPECT_EQ(links_.sent, QStringList{"leave 100005 now"});
}

TEST_F(FrameControllerTest, WithoutGameLinkCloseSkipsTheLocksAndSendsNothing) {
    links_.up = false;
    int tested = 0;
    // Counts lock checks and always answers held, so any check made would refuse the close.
    FrameController controller(view_, links_, 100005, [&](const std::string&) {
        ++tested;
        return true;
    });
    controller.setLobby(&lobby_);
    EXPECT_EQ(controller.closeRequested(), CloseDecision::Close);
    // No lock was consulted and no leave went out while the game link was down.
    EXPECT_EQ(tested, 0);
    EXPECT_TRUE(links_.sent.isEmpty());
}

TEST_F(FrameControllerTest, GameLinkLostLeavesTheRoomAndReturnsToTheLobbyLayout) {
    controller_.enterRoomLayout(2, 3, 4, 5);
    ASSERT_TRUE(controller_.inRoomLayout());
    view_.calls.clear();
    controller_.gameLinkLost();
    // The tables empty before the lobby shows.
    EXPECT_EQ(view_.calls, (QStringList{"line " + kGameLinkLostText, "clear", "lobby"}));
    // Only the room is left; the chat link is not closed here.
    EXPECT_EQ(lobby_.calls, QStringList{"leaveRoom"});
    EXPECT_FALSE(controller_.inRoomLayout());
}

TEST_F(FrameControllerTest, ChatLinkLostClosesOnlyTheChatLink) {
    controller_.enterRoomLayout(2, 3, 4, 5);
    view_.calls.clear();
    controller_.chatLinkLost();
    EXPECT_EQ(view_.calls, QStringList{"line " + kChatLinkLostText});
    EXPECT_EQ(lobby_.calls, QStringList{"closeChatLink"});
    // Losing chat keeps the room layout.
    EXPECT_TRUE(controller_.inRoomLayout());
}

TEST_F(FrameControllerTest, LobbyModeSendsLeaveOnlyWithoutTableViewAndWithGameLink) {
    links_.up = false;
    // With no room open and the game link down, nothing can be sent.
    controller_.setLobbyMode(1);
    EXPECT_TRUE(links_.sent.isEmpty());
    links_.up = true;
    controller_.setLobbyMode(1);
    EXPECT_EQ(links_.sent, QStringList{"leave 100005"});

    controller_.enterRoomLayout(2, 3, 4, 5);
    // enterRoomLayout shows the room layout, then opens the room with its four numbers in the
    // order given.
    EXPECT_EQ(view_.calls, (QStringList{"room", "open 2 3 4 5"}));
    links_.sent.clear();
    // Inside a room the mode reaches the table view and no leave is sent, even with the link up.
    controller_.setLobbyMode(1);
    EXPECT_TRUE(links_.sent.isEmpty());
    EXPECT_EQ(view_.calls.last(), "mode 1");
}

TEST_F(FrameControllerTest, ShowPageLeavesTheRoomLayout) {
    controller_.enterRoomLayout(2, 3, 4, 5);
    // At height 500 the room layout gives the right top pane 400, which is 80 %. Outside a room it
    // gets the whole 500.
    EXPECT_EQ(controller_.layout(1000, 500, {}).rightTopHeight, 400);
    controller_.showPage("http://127.0.0.1/x");
    // mid(2) skips the "room" and "open" calls that enterRoomLayout made.
    EXPECT_EQ(view_.calls.mid(2), (QStringList{"clear", "lobby", "page http://127.0.0.1/x"}));
    EXPECT_EQ(controller_.layout(1000, 500, {}).rightTopHeight, 500);
    // Outside a room a page empties nothing.
    controller_.showPage("http://127.0.0.1/y");
    // mid(5) skips the five calls recorded so far; no "clear" comes this time.
    EXPECT_EQ(view_.calls.mid(5), (QStringList{"lobby", "page http://127.0.0.1/y"}));
    // Seated or not is the room page's answer.
    EXPECT_FALSE(controller_.userSeated());
    view_.seated = true;
    EXPECT_TRUE(controller_.userSeated());
}

TEST(FrameControllerNoLobby, LinkLossAndCloseWorkBeforeTheLobbyIsPluggedIn) {
    RecordingView view;
    FakeLinks links;
    // No setLobby call: there is no game list, so no lock is checked.
    FrameController controller(view, links, 7, [](const std::string&) { return true; });
    controller.gameLinkLost();
    controller.chatLinkLost();
    // Without a lobby the game-link loss still writes its line, clears the tables and shows the
    // lobby.
    EXPECT_EQ(view.calls, (QStringList{"line " + kGameLinkLostText, "clear", "lobby",
                                       "line " + kChatLinkLostText}));
    EXPECT_EQ(controller.closeRequested(), CloseDecision::Close);  // no games listed
}

}  // namespace

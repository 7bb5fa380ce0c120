#include "hall/frame/logic/boss_key.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

using namespace hall::frame;

namespace {

struct FakeHall : HallWindowControl {
    bool visible = true;
    bool hallVisible() const override { return visible; }
    void hideHall() override { visible = false; }
    void showHall() override { visible = true; }
};

struct FakeWindows : WindowFinder {
    QMap<QString, WindowId> byTitle;  // in title order, as a window list would give them
    QStringList calls;
    WindowId findWindow(const TitleMatch& matches) override {
        for (auto it = byTitle.cbegin(); it != byTitle.cend(); ++it) {
            if (matches(it.key())) return it.value();
        }
        return 0;
    }
    void hide(WindowId w) override { calls << QStringLiteral("hide %1").arg(w); }
    void show(WindowId w) override { calls << QStringLiteral("show %1").arg(w); }
};

gamelist::GameEntry Game(const QString& title) {
    gamelist::GameEntry game;
    game.windowTitle = title.toStdString();
    return game;
}

}  // namespace

// The game program titles its window with the nickname it was started with, the hall knows the
// account name: only the game's text and the user number are compared.
TEST(BossKey, GameWindowTitleMatchesWhateverNameStandsInTheMiddle) {
    const struct {
        const char* title;
        const char* gameText;
        int32_t user;
        bool matches;
    } cases[] = {
        {"象棋 - xiaoming (100005)", "象棋", 100005, true},
        {"象棋 - 小明 (100005)", "象棋", 100005, true},           // the nickname
        {"象棋 - a - b (1) (100005)", "象棋", 100005, true},      // a name that looks like a title
        {"象棋 -  (100005)", "象棋", 100005, true},               // an empty name
        {"象棋 - (100005)", "象棋", 100005, false},               // head and tail overlap
        {"象棋 - xiaoming (100006)", "象棋", 100005, false},      // another user
        {"象棋 - xiaoming (1100005)", "象棋", 100005, false},     // a longer number
        {"象棋 - xiaoming (100005) ", "象棋", 100005, false},     // trailing text
        {"中国象棋 - xiaoming (100005)", "象棋", 100005, false},  // another game's text
        {"象棋大师 - xiaoming (100005)", "象棋", 100005, false},
        {" - xiaoming (100005)", "", 100005, false},  // a game without a title text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(
            IsGameWindowTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.gameText), c.user),
            c.matches);
    }
}

TEST(BossKey, Letter) {
    EXPECT_EQ(BossKeyLetter(QStringLiteral("q")), QChar(u'Q'));
    EXPECT_EQ(BossKeyLetter(QStringLiteral("7x")), QChar(u'7'));
    EXPECT_TRUE(BossKeyLetter(QString()).isNull());
}

TEST(BossKey, HidesAndShowsTheSameGameWindowEvenIfAnotherAppearedBetween) {
    FakeHall hall;
    FakeWindows windows;
    gamelist::GameList list;
    list.games = {Game(QStringLiteral("象棋")), Game(QStringLiteral("围棋"))};
    windows.byTitle[QStringLiteral("围棋 - 小明 (100005)")] = 42;
    windows.byTitle[QStringLiteral("围棋 - other (100006)")] = 99;  // another user's game
    BossKey key(
        hall, windows, [&]() -> const gamelist::GameList& { return list; }, 100005);

    key.press();
    EXPECT_FALSE(hall.visible);
    EXPECT_EQ(windows.calls, QStringList{"hide 42"});

    // The first game's window appears while hidden: the next press still restores 42.
    windows.byTitle[QStringLiteral("象棋 - 小明 (100005)")] = 7;
    key.press();
    EXPECT_TRUE(hall.visible);
    EXPECT_EQ(windows.calls, (QStringList{"hide 42", "show 42"}));

    // Now the first listed game with a window is hidden.
    key.press();
    EXPECT_EQ(windows.calls.last(), "hide 7");
    key.press();
    EXPECT_EQ(windows.calls.last(), "show 7");
}

TEST(BossKey, WithNoGameWindowOnlyTheHallToggles) {
    FakeHall hall;
    FakeWindows windows;
    gamelist::GameList list;
    list.games = {Game(QStringLiteral("象棋"))};
    BossKey key(
        hall, windows, [&]() -> const gamelist::GameList& { return list; }, 100005);
    key.press();
    key.press();
    EXPECT_TRUE(hall.visible);
    EXPECT_TRUE(windows.calls.isEmpty());
}

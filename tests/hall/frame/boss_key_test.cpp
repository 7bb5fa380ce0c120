#include "hall/frame/logic/boss_key.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "platform/gbk_text.h"

using namespace hall::frame;

namespace {

struct FakeHall : HallWindowControl {
    bool visible = true;
    bool hallVisible() const override { return visible; }
    void hideHall() override { visible = false; }
    void showHall() override { visible = true; }
};

struct FakeWindows : WindowFinder {
    QMap<QString, WindowId> byTitle;
    QStringList calls;
    WindowId findByTitle(const QString& title) override { return byTitle.value(title, 0); }
    void hide(WindowId w) override { calls << QStringLiteral("hide %1").arg(w); }
    void show(WindowId w) override { calls << QStringLiteral("show %1").arg(w); }
};

gamelist::GameEntry Game(const QString& title) {
    gamelist::GameEntry game;
    game.windowTitle = ToGbk(title);
    return game;
}

}  // namespace

TEST(BossKey, TitleAndLetter) {
    EXPECT_EQ(GameWindowTitle(Game(QStringLiteral("象棋")), QStringLiteral("xiao%1"), 100005),
              QStringLiteral("象棋 - xiao%1 (100005)"));
    EXPECT_EQ(BossKeyLetter(QStringLiteral("q")), QChar(u'Q'));
    EXPECT_EQ(BossKeyLetter(QStringLiteral("7x")), QChar(u'7'));
    EXPECT_TRUE(BossKeyLetter(QString()).isNull());
}

TEST(BossKey, HidesAndShowsTheSameGameWindowEvenIfAnotherAppearedBetween) {
    FakeHall hall;
    FakeWindows windows;
    gamelist::GameList list;
    list.games = {Game(QStringLiteral("象棋")), Game(QStringLiteral("围棋"))};
    windows.byTitle[QStringLiteral("围棋 - xiaoming (100005)")] = 42;
    windows.byTitle[QStringLiteral("围棋 - other (100006)")] = 99;  // another user's game
    BossKey key(
        hall, windows, [&]() -> const gamelist::GameList& { return list; },
        QStringLiteral("xiaoming"), 100005);

    key.press();
    EXPECT_FALSE(hall.visible);
    EXPECT_EQ(windows.calls, QStringList{"hide 42"});

    // The first game's window appears while hidden: the next press still restores 42.
    windows.byTitle[QStringLiteral("象棋 - xiaoming (100005)")] = 7;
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
        hall, windows, [&]() -> const gamelist::GameList& { return list; },
        QStringLiteral("xiaoming"), 100005);
    key.press();
    key.press();
    EXPECT_TRUE(hall.visible);
    EXPECT_TRUE(windows.calls.isEmpty());
}

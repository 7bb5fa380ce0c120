// The dice game window: every control has an accessible name, the roll works from the keyboard
// alone, and what the state says is what the window shows.
#include "games/demo/dice_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace demo_game {
namespace {

// The window's command line: user 100001, table 7, seat 2.
GameCommandLine Line() {
    GameCommandLine line;
    line.userNumber = 100001;
    line.name = QStringLiteral("小红");
    line.table = 7;
    line.seat = 2;
    return line;
}

// A state in which the own seat 2 has the turn and may roll, while seat 0 has already rolled 5 and
// 6 for 11.
DiceTableState Playing() {
    DiceTableState state;
    state.ownSeat = 2;
    state.table = 7;
    state.stake = 10;
    DicePlayer other;
    other.seat = 0;
    other.name = QStringLiteral("小明");
    other.dice = std::array<int32_t, 2>{5, 6};
    other.total = 11;
    DicePlayer own;
    own.seat = 2;
    own.name = QStringLiteral("小红");
    state.players = {other, own};
    state.turnSeat = 2;
    state.secondsLeft = 19;
    state.canRoll = true;
    state.status = QStringLiteral("轮到您掷骰子了（还剩19秒）");
    return state;
}

// Finds a button by its accessible name, or returns null.
QPushButton* Button(QWidget& window, const QString& name) {
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->accessibleName() == name) return button;
    return nullptr;
}

// Before any render the roll button is disabled, so Return emits no rollPressed.
TEST(DiceWindow, RollsFromTheKeyboardOnlyOnTheOwnTurn) {
    DiceWindow window(Line(), QStringLiteral("骰子 - 小红 (100001)"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy rolls(&window, &DiceWindow::rollPressed);
    QPushButton* roll = Button(window, QStringLiteral("掷骰子"));
    QPushButton* quit = Button(window, QStringLiteral("退出游戏"));
    ASSERT_TRUE(roll && quit);
    EXPECT_FALSE(roll->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(rolls.count(), 0);  // not our turn yet

    // With canRoll set, Return and Enter each emit one roll, and Space on the roll button emits a
    // third.
    window.render(Playing());
    EXPECT_TRUE(roll->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_EQ(rolls.count(), 2);
    QTest::keyClick(roll, Qt::Key_Space);
    EXPECT_EQ(rolls.count(), 3);

    // Every control is reachable with Tab and has a name.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty());
        }
    EXPECT_TRUE(roll->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(quit->focusPolicy() & Qt::TabFocus);

    // Game over: no seat has the turn, canRoll is off, seat 0 won 10 and the own seat lost 10.
    DiceTableState over = Playing();
    over.canRoll = false;
    over.over = true;
    over.turnSeat.reset();
    over.players[1].silverDelta = -10;
    over.players[0].silverDelta = 10;
    over.players[0].won = true;
    over.status = QStringLiteral("小明 赢了！ 您的银子 -10 两。");
    window.render(over);
    EXPECT_FALSE(roll->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(rolls.count(), 3);
    EXPECT_TRUE(quit->hasFocus());  // the way out is offered

    // Seats and tables are shown one-based, so seat 0 is shown as 1, seat 2 as 3 and table 7 as 8.
    // The winner's label shows his total, silver and winner mark; the own seat has no total, so it
    // shows only silver.
    QStringList texts;
    for (auto* label : window.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("座位1：小明")));
    EXPECT_TRUE(texts.contains(QStringLiteral("座位3：小红（我）")));
    EXPECT_TRUE(texts.contains(QStringLiteral("11 点  银子 +10  赢家")));
    EXPECT_TRUE(texts.contains(QStringLiteral("银子 -10")));
    EXPECT_TRUE(texts.contains(QStringLiteral("小明 赢了！ 您的银子 -10 两。")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第8桌  底注 10 两银子")));
}

}  // namespace
}  // namespace demo_game

// QApplication is created before gtest reads the arguments, because the widgets need it.
int main(int argc, char** argv) {
    // Also when the test list is read at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

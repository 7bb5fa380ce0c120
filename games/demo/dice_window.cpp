/*
 * DiceWindow builds its widgets once in the constructor: six seat panels in a grid, a status line,
 * and the roll and quit buttons. render() then rewrites every widget from the DiceTableState it is
 * given, so the window keeps no game state apart from whether the game was already over. The roll
 * button and the Enter shortcuts both only emit rollPressed. The window never changes the state
 * itself, so the button stays as the last rendered canRoll left it.
 */
#include "games/demo/dice_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "games/demo/dice_face.h"

namespace demo_game {
namespace {

// The panel count is fixed: render looks players up only for seats 0 to 5, so a player at any
// other seat number is never shown.
constexpr int kSeats = 6;

// Seats are zero-based in the state and one-based on screen, so seat 0 gets the title with 1.
QString SeatTitle(int seat) { return QStringLiteral("座位%1").arg(seat + 1); }

}  // namespace

DiceWindow::DiceWindow(const GameCommandLine& line, const QString& title) {
    setWindowTitle(title);
    setMinimumWidth(480);  // room for the result line without the window growing
    heading_ = new QLabel(QStringLiteral("第%1桌").arg(line.table + 1), this);
    heading_->setAccessibleName(QStringLiteral("桌号"));

    auto* grid = new QGridLayout;
    for (int seat = 0; seat < kSeats; ++seat) {
        SeatPanel panel;
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setObjectName(QStringLiteral("seatPanel"));
        frame->setAccessibleName(SeatTitle(seat));
        panel.box = frame;
        panel.name = new QLabel(SeatTitle(seat) + QStringLiteral("：空"), frame);
        panel.dice = new DiceFace(frame);
        panel.dice->setAccessibleName(SeatTitle(seat) + QStringLiteral("的骰子"));
        panel.figures = new QLabel(frame);
        panel.figures->setAccessibleName(SeatTitle(seat) + QStringLiteral("的点数"));
        auto* column = new QVBoxLayout(frame);
        column->addWidget(panel.name);
        column->addWidget(panel.dice);
        column->addWidget(panel.figures);
        // Row seat / 3 and column seat % 3 give two rows of three, e.g. seat 4 goes to row 1,
        // column 1.
        grid->addWidget(frame, seat / 3, seat % 3);
        seats_.push_back(panel);
    }

    status_ = new QLabel(this);
    status_->setAccessibleName(QStringLiteral("游戏状态"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    roll_ = new QPushButton(QStringLiteral("掷骰子"), this);
    roll_->setAccessibleName(QStringLiteral("掷骰子"));
    // Stays disabled until a render brings canRoll, so nothing can be pressed before joining.
    roll_->setEnabled(false);
    connect(roll_, &QPushButton::clicked, this, &DiceWindow::rollPressed);
    // Enter rolls from anywhere in the window; Space does on the focused button.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // A shortcut fires whatever the button's state, so the enabled check keeps Enter from
        // asking to roll out of turn.
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (roll_->isEnabled()) emit rollPressed();
        });
    }
    quit_ = new QPushButton(QStringLiteral("退出游戏"), this);
    quit_->setAccessibleName(QStringLiteral("退出游戏"));
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(roll_);
    buttons->addWidget(quit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(grid);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    roll_->setFocus();
}

void DiceWindow::render(const DiceTableState& state) {
    // A stake of zero or less leaves the stake out of the heading.
    heading_->setText(
        state.stake > 0
            ? QStringLiteral("第%1桌  底注 %2 两银子").arg(state.table + 1).arg(state.stake)
            : QStringLiteral("第%1桌").arg(state.table + 1));
    for (int seat = 0; seat < kSeats; ++seat) {
        SeatPanel& panel = seats_[seat];
        const DicePlayer* player = nullptr;
        // A linear scan per seat; if two players carry the same seat, the later one in the list is
        // shown.
        for (const DicePlayer& p : state.players)
            if (p.seat == seat) player = &p;
        // Every widget is reset, so a player who drops out of the list leaves no old dice, figures
        // or highlight behind.
        if (!player) {
            panel.name->setText(SeatTitle(seat) + QStringLiteral("：空"));
            panel.dice->setDice(std::nullopt);
            panel.figures->clear();
            panel.box->setStyleSheet({});
            continue;
        }
        QString name = SeatTitle(seat) + QStringLiteral("：") + player->name;
        if (seat == state.ownSeat) name += QStringLiteral("（我）");
        panel.name->setText(name);
        panel.dice->setDice(player->dice);
        // With no dice the text starts empty, and the tags appended below begin with spaces;
        // trimmed() removes the leading one, so a departed player with no roll shows just the tag.
        QString figures = player->dice ? QStringLiteral("%1 点").arg(player->total) : QString();
        if (player->byServer) figures += QStringLiteral("（代掷）");
        if (player->left) figures += QStringLiteral(" 已离开");
        // Only positive deltas get an explicit plus; negative numbers bring their own minus. For
        // example, 30 shows as +30 and -30 as -30, while 0 shows as 0.
        if (player->silverDelta)
            figures += QStringLiteral("  银子 %1%2")
                           .arg(*player->silverDelta > 0 ? QStringLiteral("+") : QString())
                           .arg(*player->silverDelta);
        if (player->won) figures += QStringLiteral("  赢家");
        panel.figures->setText(figures.trimmed());
        // turnSeat is optional, so the comparison is false when no one's turn is known.
        const bool onTurn = state.turnSeat == seat;
        // The object-name selector limits the border to the frame itself and not its child labels;
        // the empty sheet removes an earlier highlight.
        panel.box->setStyleSheet(
            onTurn || player->won
                ? QStringLiteral("QFrame#seatPanel { border: 2px solid #d08000; }")
                : QString());
    }
    status_->setText(state.status);
    roll_->setEnabled(state.canRoll);
    // Focus goes to the enabled roll button so that Space rolls it.
    if (state.canRoll && !roll_->hasFocus()) roll_->setFocus();
    // After the game the way out is offered.
    if (state.over && !wasOver_) quit_->setFocus();
    wasOver_ = state.over;
}

}  // namespace demo_game

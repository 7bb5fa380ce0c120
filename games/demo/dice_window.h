#pragma once
// The dice game's window: the players at their seats with their dice, whose turn it is with
// its count-down, the roll button ("掷骰子", also Enter or Space) and the result.
#include <QList>
#include <QWidget>

#include "games/demo/dice_game_controller.h"

class QLabel;
class QPushButton;

namespace demo_game {

class DiceFace;

class DiceWindow : public QWidget, public DiceView {
    Q_OBJECT
  public:
    DiceWindow(const GameCommandLine& line, const QString& title);
    void render(const DiceTableState& state) override;

  signals:
    void rollPressed();

  private:
    struct SeatPanel {
        QWidget* box = nullptr;
        QLabel* name = nullptr;
        DiceFace* dice = nullptr;
        QLabel* figures = nullptr;
    };
    QLabel* heading_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* roll_ = nullptr;
    QPushButton* quit_ = nullptr;
    QList<SeatPanel> seats_;  // six, by seat
    bool wasOver_ = false;
};

}  // namespace demo_game

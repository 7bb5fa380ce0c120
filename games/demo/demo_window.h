#pragma once
// The demo game's window: what the hall handed over, and the link back to the game server.
#include <QTcpSocket>
#include <QWidget>

#include "games/demo/game_command_line.h"

class QLabel;

namespace demo_game {

class DemoWindow : public QWidget {
    Q_OBJECT
  public:
    DemoWindow(const GameCommandLine& line, const QString& title);

  private:
    void showLinkState(const QString& text);

    QLabel* link_ = nullptr;
    QTcpSocket socket_;
};

}  // namespace demo_game

#pragma once
// The program's link to the game server: a TCP connection that sends the controller's
// messages as frames and hands every arriving packet back.
#include <QObject>
#include <QTcpSocket>
#include <functional>

#include "games/demo/dice_game_controller.h"
#include "games/demo/frame_stream.h"

namespace demo_game {

class GameLink : public QObject, public PacketSink {
    Q_OBJECT
  public:
    explicit GameLink(QObject* parent = nullptr);
    void open(const QString& address, quint16 port);
    void send(net::Packet& message) override;

  signals:
    void up();
    void down();
    void arrived(const net::Packet& packet);

  private:
    void readArrived();
    void lost();

    QTcpSocket socket_;
    FrameReader reader_;
    bool lost_ = false;
};

}  // namespace demo_game

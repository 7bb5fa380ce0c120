/*
 * GameLink wraps a QTcpSocket. open() starts the connection, and a successful connect emits up.
 * Arriving bytes go through the FrameReader, and each complete packet is emitted as arrived.
 * Errors and disconnection both end in one down.
 */
#include "games/demo/game_link.h"

namespace demo_game {

GameLink::GameLink(QObject* parent) : QObject(parent) {
    connect(&socket_, &QTcpSocket::connected, this, &GameLink::up);
    connect(&socket_, &QTcpSocket::readyRead, this, &GameLink::readArrived);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &GameLink::lost);
    connect(&socket_, &QTcpSocket::disconnected, this, &GameLink::lost);
}

void GameLink::open(const QString& address, quint16 port) {
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_.connectToHost(address, port);
}

// A message too big for the wire, or sent while not connected, is dropped without notice.
void GameLink::send(net::Packet& message) {
    const QByteArray frame = EncodeFrame(message);
    if (!frame.isEmpty() && socket_.state() == QAbstractSocket::ConnectedState)
        socket_.write(frame);
}

void GameLink::readArrived() {
    for (const auto& packet : reader_.feed(socket_.readAll())) emit arrived(*packet);
    // Completed packets are delivered first; only then is the socket aborted on a broken stream.
    if (reader_.broken()) socket_.abort();
}

void GameLink::lost() {
    // lost_ is never reset, so down is emitted at most once per GameLink.
    if (lost_) return;  // an error and the disconnection come together
    lost_ = true;
    emit down();
}

}  // namespace demo_game

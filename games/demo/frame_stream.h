#pragma once
// The game program's side of the stream framing: messages out as frames (length word, then
// the enciphered message), and a received byte stream cut back into deciphered packets.
#include <QByteArray>
#include <memory>
#include <vector>

#include "net/packet.h"

namespace demo_game {

// Packs, enciphers and frames a message; empty when it does not fit the wire buffer.
QByteArray EncodeFrame(net::Packet& message);

class FrameReader {
  public:
    // Takes the bytes that arrived and returns every packet now complete, in order. Keep-alive
    // markers are skipped. After a length no frame can have, the stream is lost: broken()
    // turns true and nothing more is read.
    std::vector<std::unique_ptr<net::Packet>> feed(const QByteArray& bytes);
    bool broken() const { return broken_; }

  private:
    QByteArray pending_;
    bool broken_ = false;
};

}  // namespace demo_game

#pragma once
// The Qt side of a route-table receiver: a packet delivered on any thread is handed to the
// handler on the target object's thread, or dropped when the target is gone.
#include <QObject>
#include <functional>
#include <memory>

#include "common/logic/thread_poster.h"
#include "net/receiver.h"

namespace common {

class QtPacketReceiver : public net::PacketReceiver {
  public:
    using Handler = std::function<void(std::unique_ptr<net::Packet>)>;

    // `handler` runs on `target`'s thread while `target` exists.
    QtPacketReceiver(QObject* target, Handler handler);

    void deliverPacket(std::unique_ptr<net::Packet> packet) override;

  private:
    ThreadPoster poster_;
    std::shared_ptr<Handler> handler_;  // shared with the calls still queued
};

}  // namespace common

#pragma once
// A page's route to the server: its replies come back to its controller on the UI thread.
#include <QObject>
#include <functional>
#include <memory>

#include "coffrex/app/logic/service_link.h"
#include "common/logic/qt_packet_receiver.h"

namespace coffrex {

class PagePlumbing {
  public:
    PagePlumbing(QObject* page, ServiceLink& link, std::function<void(const net::Packet&)> handle)
        : receiver_(std::make_shared<common::QtPacketReceiver>(
              page,
              [handle = std::move(handle)](std::unique_ptr<net::Packet> packet) {
                  handle(*packet);  // the packet is ours and freed here
              })),
          sink_(link, receiver_) {}

    RequestSink& sink() { return sink_; }

  private:
    std::shared_ptr<common::QtPacketReceiver> receiver_;  // the route table holds it weakly
    LinkRequestSink sink_;
};

}  // namespace coffrex

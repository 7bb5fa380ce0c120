#pragma once
// How a page's controller sends a request: the sink stamps the user number, routes the reply
// to the page and queues it while the service connection is up (requests are dropped while it
// is not). Tests put a recording sink in its place.
#include "net/packet.h"

namespace coffrex {

class RequestSink {
  public:
    virtual ~RequestSink() = default;
    // The caller keeps its packet; its buffer is enciphered afterwards.
    virtual void Send(net::Packet& request) = 0;
};

}  // namespace coffrex

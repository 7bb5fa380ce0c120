/*
 * Packs each request and reply, then reads it back through the receive path, so tests inspect
 * packets as the wire and the receiving thread would hold them.
 */
#include "tests/coffrex/coffrex_fakes.h"

namespace coffrex_test {

void RecordingSink::Send(net::Packet& request) {
    request.packHeader();
    sent.push_back(Received(request));
}

std::vector<int32_t> RecordingSink::types() const {
    std::vector<int32_t> out;
    for (const auto& p : sent) out.push_back(p.type);
    return out;
}

net::Packet Received(net::Packet& reply) {
    reply.packHeader();
    net::Packet received;
    received.copyReceived(reply);
    received.net::Packet::unpackHeader();
    return received;
}

}  // namespace coffrex_test

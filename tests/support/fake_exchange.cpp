/*
 * Implements the scripted LoginExchange fake. receiveReply hands out replies in the order
 * queueReply and queueStatus queued them. sendNow records a plain copy of each packet before
 * enciphering it. dispatch and deliver decipher frames and pass slot-0 packets to the handler from
 * claimSlotZero. After abandonWait, sends and receives fail until the next connectGame.
 */
#include "tests/support/fake_exchange.h"

#include <cstring>

#include "net/framing.h"

namespace test_support {

void FakeExchange::queueReply(net::Packet& layout) {
    layout.packHeader();
    layout.encipher();
    // Stored with status 0: an entry is a frame when bytes is non-empty and a bare status
    // otherwise.
    replies_.push_back({std::vector<uint8_t>(layout.wire, layout.wire + layout.length), 0});
}

void FakeExchange::queueStatus(int status) { replies_.push_back({{}, status}); }

void FakeExchange::claimSlotZero(const void* owner, hall::login::PacketHandler handler) {
    slotZeroOwner = owner;
    handler_ = std::move(handler);
}

void FakeExchange::releaseSlotZero(const void* owner) {
    if (owner != slotZeroOwner) return;
    slotZeroOwner = nullptr;
    handler_ = nullptr;
}

bool FakeExchange::connectGame(const std::string& dottedAddress, int port) {
    connects.emplace_back(dottedAddress, port);
    abandoned_ = false;
    if (duringConnect) duringConnect();
    // duringConnect may call abandonWait, so the result is read after it. An abandoned attempt
    // reports a closed socket even when connects are set to succeed.
    socketOpen = connectSucceeds && !abandoned_;
    return socketOpen;
}

int FakeExchange::sendNow(net::Packet& packet, int timeoutMs) {
    if (abandoned_) return net::kStatusError;
    packet.packHeader();
    net::Packet plain;
    // The copy is taken after packHeader but before encipher, so sent keeps readable fields.
    std::memcpy(plain.wire, packet.wire, sizeof plain.wire);
    plain.length = packet.length;
    plain.unpackHeader();
    sent.push_back(plain);
    sendTimeouts.push_back(timeoutMs);
    packet.encipher();
    return packet.length;
}

int FakeExchange::receiveReply(uint8_t* buf, int timeoutMs) {
    if (abandoned_) return net::kStatusError;
    receiveTimeouts.push_back(timeoutMs);
    if (replies_.empty()) return net::kStatusTimeout;
    Reply r = std::move(replies_.front());
    replies_.pop_front();
    if (r.bytes.empty()) return r.status;
    std::memcpy(buf, r.bytes.data(), r.bytes.size());
    return int(r.bytes.size());
}

void FakeExchange::closeGame() {
    ++closes;
    socketOpen = false;
}

void FakeExchange::dispatch(const uint8_t* bytes, int n, const std::string&, int) {
    ++dispatched;
    // Lengths outside 1..kWireSize are counted but dropped before the copy into the fixed wire
    // buffer.
    if (n <= 0 || n > net::kWireSize) return;
    net::Packet p;
    std::memcpy(p.wire, bytes, size_t(n));
    p.length = n;
    p.decipher();
    if (!p.unpackHeader() || p.routeSlot != 0 || !handler_) return;
    const auto handler = handler_;  // the handler may claim slot 0 anew while it runs
    handler(p);
}

void FakeExchange::abandonWait() {
    ++abandons;
    abandoned_ = true;
    socketOpen = false;
}

void FakeExchange::deliver(net::Packet& layout) {
    layout.packHeader();
    layout.encipher();
    dispatch(layout.wire, layout.length, "127.0.0.1", 5000);
}

}  // namespace test_support

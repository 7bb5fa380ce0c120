#include "net/session_hub.h"

#include <arpa/inet.h>

#include <cstring>
#include <thread>

namespace net {

// ---- ReplyRouteTable ----

void ReplyRouteTable::store(int slot, std::weak_ptr<PacketReceiver> receiver) {
    if (slot < 0 || slot >= kSlots) return;
    std::lock_guard lock(slotsLock_);  // one slot's handle, copied whole
    slots_[slot] = std::move(receiver);
}

std::shared_ptr<PacketReceiver> ReplyRouteTable::find(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    std::lock_guard lock(slotsLock_);  // one slot's handle, copied whole
    return slots_[slot].lock();
}

bool ReplyRouteTable::holds(int slot, const std::weak_ptr<PacketReceiver>& receiver) const {
    if (slot < 0 || slot >= kSlots) return false;
    std::lock_guard lock(slotsLock_);  // one slot's handle, compared whole
    const auto& held = slots_[slot];
    // Owner identity: a control block outlives its object while a weak handle holds it, so a
    // new receiver at a reused address never matches a dead one.
    return !held.owner_before(receiver) && !receiver.owner_before(held);
}

// ---- SessionHub ----

SessionHub::SessionHub(std::chrono::milliseconds pace) : pace_(pace) {}

void SessionHub::stampSequence(Packet& packet) {
    ++requestCounter_;
    packet.sequence = static_cast<int32_t>(requestCounter_ % 128);
}

int SessionHub::Enqueue(Packet& packet, const std::shared_ptr<PacketReceiver>& receiverOrNull) {
    std::lock_guard lock(queueLock_);  // queue, route slots, next slot and counter change together
    Channel& target = channel(LinkFor(packet.type));

    if (!receiverOrNull) {
        packet.routeSlot = 0;
    } else {
        const std::weak_ptr<PacketReceiver> wanted = receiverOrNull;
        int found = 0;
        // Only slots below nextSlot_ are searched: after a wrap a receiver still sitting in a
        // higher slot gets a second one, which is harmless.
        for (int slot = 1; slot < nextSlot_; ++slot) {
            if (routes_.holds(slot, wanted)) {
                found = slot;
                break;
            }
        }
        if (found == 0) {
            found = nextSlot_;
            routes_.store(found, wanted);
            nextSlot_ = nextSlot_ + 1 >= ReplyRouteTable::kSlots ? 1 : nextSlot_ + 1;
        }
        packet.routeSlot = static_cast<uint8_t>(found);
    }

    stampSequence(packet);
    packet.packHeader();
    if (!packet.fitsWire()) return 0;
    packet.encipher();

    auto copy = std::make_unique<Packet>();
    std::memcpy(copy->wire, packet.wire, static_cast<size_t>(packet.length));
    copy->length = packet.length;
    target.queue.push_back(std::move(copy));  // the queue owns the copy; the sender frees it
    return 1;
}

int SessionHub::SendNow(Packet& packet) {
    {
        std::lock_guard lock(queueLock_);  // the request counter
        stampSequence(packet);
    }
    packet.packHeader();
    if (!packet.fitsWire()) return kStatusError;
    packet.encipher();

    const LinkKind link = LinkFor(packet.type);
    int result;
    {
        Channel& ch = channel(link);
        std::lock_guard lock(ch.sendLock);  // no interleaving with the link's sending thread
        int err = 0;
        result = ch.socket == kNoSocket
                     ? kStatusError
                     : SendFrame(ch.socket, packet.wire, packet.length, kSendTimeoutMs, &err);
    }
    if (result != kStatusTimeout) std::this_thread::sleep_for(pace_);
    return result;
}

void SessionHub::Dispatch(const uint8_t* bytes, int n, const std::string& address, int port) {
    if (bytes == nullptr || n < kHeaderSize || n > kWireSize) return;  // cannot hold a header
    auto packet = std::make_unique<Packet>();
    std::memcpy(packet->wire, bytes, static_cast<size_t>(n));
    packet->length = n;
    packet->peerPort = port;
    in_addr addr{};
    packet->peerAddress = inet_pton(AF_INET, address.c_str(), &addr) == 1 ? addr.s_addr : 0;
    packet->decipher();
    if (!packet->unpackHeader()) return;
    std::shared_ptr<PacketReceiver> receiver = routes_.find(packet->routeSlot);
    if (!receiver) return;  // slot 20+, empty, or its receiver is gone: dropped
    receiver->deliverPacket(std::move(packet));  // the receiver owns the packet now
}

void SessionHub::SetSlotZero(std::weak_ptr<PacketReceiver> receiver) {
    std::lock_guard lock(queueLock_);  // route table writes
    routes_.store(0, std::move(receiver));
}

bool SessionHub::CopyHead(LinkKind link, uint8_t* out, int* length) const {
    std::lock_guard lock(queueLock_);  // the queue
    const auto& queue = channel(link).queue;
    if (queue.empty()) return false;
    const Packet& head = *queue.front();
    std::memcpy(out, head.wire, static_cast<size_t>(head.length));
    *length = head.length;
    return true;
}

void SessionHub::PopHead(LinkKind link) {
    std::lock_guard lock(queueLock_);  // the queue
    auto& queue = channel(link).queue;
    if (!queue.empty()) queue.pop_front();  // frees the sent copy
}

int SessionHub::SendOnLink(LinkKind link, SocketHandle socket, const uint8_t* data, int len,
                           int timeoutMs) {
    std::lock_guard lock(channel(link).sendLock);  // one frame at a time on this link
    int err = 0;
    return SendFrame(socket, data, len, timeoutMs, &err);
}

void SessionHub::SetLinkSocket(LinkKind link, SocketHandle socket) {
    Channel& ch = channel(link);
    std::lock_guard lock(ch.sendLock);  // waits for a SendNow in progress on the old socket
    ch.socket = socket;
}

void SessionHub::ClearQueue(LinkKind link) {
    std::lock_guard lock(queueLock_);  // the queue
    channel(link).queue.clear();
}

size_t SessionHub::QueuedCount(LinkKind link) const {
    std::lock_guard lock(queueLock_);  // the queue
    return channel(link).queue.size();
}

}  // namespace net

#pragma once
// The hub every request goes through: it stamps the request counter and the reply route slot
// into the header, queues the packed and enciphered copy for the link's sending thread, and
// hands every received frame to the receiver in the slot the server echoed.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "net/framing.h"
#include "net/message_catalogue.h"
#include "net/packet.h"
#include "net/receiver.h"

namespace net {

enum class LinkKind { kGame = 0, kChat = 1 };

// Types 1501..1599 travel on the chat link; every other type on the game link.
constexpr LinkKind LinkFor(int32_t type) {
    return msg::TravelsOnChat(type) ? LinkKind::kChat : LinkKind::kGame;
}

// Twenty weak receiver handles. Slot 0 belongs to whoever ran the last synchronous exchange;
// slots 1..19 are handed out round-robin by the hub.
class ReplyRouteTable {
  public:
    static constexpr int kSlots = 20;

    // Writers hold the hub's queue lock as well, so that a slot and the next-slot counter change
    // together.
    void store(int slot, std::weak_ptr<PacketReceiver> receiver);
    // The live receiver in the slot, or null for an empty slot, a slot out of range or a
    // receiver that no longer exists.
    std::shared_ptr<PacketReceiver> find(int slot) const;
    // True when the slot holds this very receiver (also after it died: identity, not liveness).
    bool holds(int slot, const std::weak_ptr<PacketReceiver>& receiver) const;

  private:
    // Makes each slot's handle copy atomic for the lock-free readers of the queue lock
    // (Dispatch); held only for the copy, never across a call.
    mutable std::mutex slotsLock_;
    std::array<std::weak_ptr<PacketReceiver>, kSlots> slots_;
};

class SessionHub {
  public:
    static constexpr int kSendTimeoutMs = 30000;

    // pace: the pause after a SendNow, which keeps a link at about one packet per pace.
    explicit SessionHub(std::chrono::milliseconds pace = std::chrono::milliseconds(50));
    SessionHub(const SessionHub&) = delete;
    SessionHub& operator=(const SessionHub&) = delete;

    // Stamps slot and sequence, packs and enciphers `packet` in place and queues a copy on the
    // link its type belongs to. The caller keeps its packet, whose buffer is now enciphered.
    // receiverOrNull null: the reply goes to slot 0. Returns 1, or 0 for a message too large
    // for the wire buffer (nothing queued).
    int Enqueue(Packet& packet, const std::shared_ptr<PacketReceiver>& receiverOrNull);

    // Stamps the sequence (the route slot stays as the caller set it), packs, enciphers and
    // sends at once on the calling thread, then pauses one pace unless the send timed out.
    // Returns the framing result; kStatusError when the link has no socket.
    int SendNow(Packet& packet);

    // Turns one received payload into a Packet and hands it to the receiver of its route slot.
    // Short frames, slots 20 and above, empty slots and dead receivers drop it silently.
    void Dispatch(const uint8_t* bytes, int n, const std::string& address, int port);

    // The receiver of slot 0 (the window running a synchronous login exchange).
    void SetSlotZero(std::weak_ptr<PacketReceiver> receiver);

    // --- used by the sending threads and the session ---

    // Copies the head packet of a link's queue to `out` (kWireSize bytes); false when empty.
    bool CopyHead(LinkKind link, uint8_t* out, int* length) const;
    // Frees and removes the head packet (after it was sent or its send failed).
    void PopHead(LinkKind link);
    // Sends one frame on `socket` while no other frame is being written to this link.
    int SendOnLink(LinkKind link, SocketHandle socket, const uint8_t* data, int len, int timeoutMs);
    // The socket SendNow writes to; kNoSocket while the link is closed.
    void SetLinkSocket(LinkKind link, SocketHandle socket);
    // Drops every packet still queued for a link (the link was stopped: they were meant for
    // the server it was connected to).
    void ClearQueue(LinkKind link);
    size_t QueuedCount(LinkKind link) const;

    const ReplyRouteTable& routes() const { return routes_; }

  private:
    struct Channel {
        std::deque<std::unique_ptr<Packet>> queue;  // guarded by queueLock_; owns the copies
        std::mutex sendLock;                        // one frame at a time on this link's socket
        SocketHandle socket = kNoSocket;            // guarded by sendLock
    };
    Channel& channel(LinkKind link) { return channels_[static_cast<int>(link)]; }
    const Channel& channel(LinkKind link) const { return channels_[static_cast<int>(link)]; }
    // Request counter += 1 and sequence = counter mod 128; caller holds queueLock_.
    void stampSequence(Packet& packet);

    const std::chrono::milliseconds pace_;
    // The queue lock: guards both send queues, the route table writes, nextSlot_ and
    // requestCounter_. Never held across a socket call.
    mutable std::mutex queueLock_;
    std::array<Channel, 2> channels_;
    ReplyRouteTable routes_;
    int nextSlot_ = 1;             // 1..19: where the next new receiver goes
    uint32_t requestCounter_ = 0;  // one more for every request stamped; wraps at a multiple of 128
};

}  // namespace net

#pragma once
// The synchronous request/reply on the game socket that the login and registration dialogs
// run from the user-interface thread, and the slot-0 hand-over of the reply route table. An
// implementation may keep the interface alive while a step waits; the user can then give the
// attempt up (abandonWait).
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class Packet;
}

namespace hall::login {

// Called on the user-interface thread with a packet that reached route slot 0.
using PacketHandler = std::function<void(const net::Packet&)>;

class LoginExchange {
  public:
    virtual ~LoginExchange() = default;
    // Makes `handler` the slot-0 receiver until someone else claims it. `owner` identifies
    // the claimant so that a later release by a stale owner does nothing.
    virtual void claimSlotZero(const void* owner, PacketHandler handler) = 0;
    virtual void releaseSlotZero(const void* owner) = 0;
    // ConnectServer on the game socket; true when connected.
    virtual bool connectGame(const std::string& dottedAddress, int port) = 0;
    // Packs, enciphers and sends `packet` with the time-out, then waits the 50 ms pacing.
    virtual int sendNow(net::Packet& packet, int timeoutMs) = 0;
    // Peeks and reads one reply frame into buf (net::kWireSize bytes): length > 0 or status.
    virtual int receiveReply(uint8_t* buf, int timeoutMs) = 0;
    // Closes the game socket (it reads 0 afterwards).
    virtual void closeGame() = 0;
    // Hands a received frame to the route table as the receiving threads do; a reply for
    // slot 0 reaches its handler before this returns.
    virtual void dispatch(const uint8_t* bytes, int n, const std::string& address, int port) = 0;
    // Ends the step being waited for and fails the rest of the attempt; the socket is closed.
    virtual void abandonWait() = 0;
};

inline constexpr int kSendTimeoutMs = 30000;
inline constexpr int kReplyTimeoutMs = 10000;

enum class ExchangeResult { Dispatched, ConnectFailed, ReplyFailed };

// Connect, send, wait for the reply and dispatch it to slot 0. `afterSend` runs once the
// request has gone out (the dialogs change their title there). On failure the socket is
// closed; the caller shows the text.
ExchangeResult RunSyncExchange(LoginExchange& exchange, net::Packet& request,
                               const std::string& address, int port,
                               const std::function<void()>& afterSend);

}  // namespace hall::login

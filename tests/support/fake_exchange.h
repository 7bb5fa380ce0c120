#pragma once
// A stand-in for the synchronous game-socket exchange and the slot-0 route: records what was
// connected and sent, replies with scripted frames and hands them to the slot-0 handler the
// way the route table does (deciphered, header unpacked).
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hall/login/logic/login_exchange.h"
#include "net/packet.h"

namespace test_support {

class FakeExchange : public hall::login::LoginExchange {
  public:
    // Script.
    bool connectSucceeds = true;
    void queueReply(net::Packet& layout);  // packs and enciphers it as a server would
    void queueStatus(int status);          // a receive that yields this status (<= 0)
    // Runs while the connect is waited for (what the user does meanwhile).
    std::function<void()> duringConnect;

    // Record.
    std::vector<std::pair<std::string, int>> connects;
    std::vector<net::Packet> sent;  // plain (packed, not enciphered) copies
    std::vector<int> sendTimeouts, receiveTimeouts;
    int closes = 0;
    int dispatched = 0;
    int abandons = 0;
    bool socketOpen = false;
    const void* slotZeroOwner = nullptr;

    // LoginExchange.
    void claimSlotZero(const void* owner, hall::login::PacketHandler handler) override;
    void releaseSlotZero(const void* owner) override;
    bool connectGame(const std::string& dottedAddress, int port) override;
    int sendNow(net::Packet& packet, int timeoutMs) override;
    int receiveReply(uint8_t* buf, int timeoutMs) override;
    void closeGame() override;
    void dispatch(const uint8_t* bytes, int n, const std::string& address, int port) override;
    void abandonWait() override;

    // Delivers a packet to slot 0 as if a reply had arrived (late or repeated replies).
    void deliver(net::Packet& layout);

  private:
    struct Reply {
        std::vector<uint8_t> bytes;
        int status = 0;
    };
    std::deque<Reply> replies_;
    bool abandoned_ = false;  // the attempt in progress was given up
    hall::login::PacketHandler handler_;
};

}  // namespace test_support

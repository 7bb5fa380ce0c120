#pragma once
// One hall's chat link: the join to a room's chat (1501), then what its user says (1503, 1517,
// 1519, 1507, 1508, 1509) and the leave (1504). A message that claims another sender than the
// joined user is dropped.
#include <cstdint>
#include <optional>

#include "centre/core/connection_handler.h"

namespace centre {

class ChatServer;

class ChatConnection : public ConnectionHandler {
  public:
    explicit ChatConnection(ChatServer& server) : server_(server) {}

    void onPacket(Connection& connection, const net::Packet& received) override;
    void onClosed(Connection& connection) override;

  private:
    void handleJoin(Connection& connection, const net::Packet& received);
    // True when the message is the joined user's own: its header and its sender field agree.
    bool ownMessage(const net::Packet& received, int32_t claimedSender) const;

    ChatServer& server_;
    std::optional<int32_t> user_;  // joined as
};

}  // namespace centre

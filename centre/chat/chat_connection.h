#pragma once
// One hall's chat link: the join to a room's chat (1501) and the leave (1504).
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
    ChatServer& server_;
    bool joined_ = false;
};

}  // namespace centre

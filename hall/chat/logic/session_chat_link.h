#pragma once
// ChatLink over the hall's connections: the chat link of the net session, which the lobby
// opens at room entry; chat reconnects it after a loss.
#include <memory>

#include "hall/chat/logic/chat_ports.h"
#include "net/net_session.h"

namespace hall::chat {

class SessionChatLink : public ChatLink {
  public:
    explicit SessionChatLink(net::NetSession& session) : session_(session) {}
    // Where replies to chat's requests go (chat's own receiver).
    void setReceiver(std::weak_ptr<net::PacketReceiver> receiver) {
        receiver_ = std::move(receiver);
    }

    bool loggedIn() const override { return session_.NetRunning() != 0; }
    bool chatLinkUp() const override { return session_.ChatLinkRunning(); }
    bool connectChat() override;
    void dropChat() override { session_.StopChatLink(); }
    void send(net::Packet& request) override;

  private:
    net::NetSession& session_;
    std::weak_ptr<net::PacketReceiver> receiver_;
};

}  // namespace hall::chat

#pragma once
// What the three account dialogs' controllers share: sending with replies routed back to the
// dialog, and the silver update (101) every one of them takes while it is open.
#include <memory>

#include "hall/account/logic/account_session.h"

namespace hall::account {

class AccountDialogController {
  public:
    virtual ~AccountDialogController() = default;
    // The dialog's receiver: replies to this controller's requests come to it.
    void setReceiver(std::shared_ptr<net::PacketReceiver> receiver) {
        receiver_ = std::move(receiver);
    }
    // The one handler of the dialog's packets (the packet is the caller's).
    void handlePacket(const net::Packet& packet);

  protected:
    explicit AccountDialogController(AccountSession& session) : session_(session) {}
    // Sends when the hall is logged in to a game server; false (nothing sent) otherwise.
    bool send(net::Packet& request);
    virtual void handleReply(const net::Packet& packet) = 0;
    virtual void ownSilverChanged() {}

    AccountSession& session_;

  private:
    std::shared_ptr<net::PacketReceiver> receiver_;
};

}  // namespace hall::account

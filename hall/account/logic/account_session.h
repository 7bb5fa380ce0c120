#pragma once
// What the account dialogs need of the hall's session: the common request fields, the login
// password, sending on the game link with replies routed back to the dialog, the current game,
// and the own silver shown by the frame.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "net/messages/account.h"
#include "net/receiver.h"

namespace hall::account {

class AccountSession {
  public:
    virtual ~AccountSession() = default;
    // True while the hall is logged in to a game server: requests are sent only then.
    virtual bool loggedIn() const = 0;
    virtual net::account::AccountContext context() const = 0;
    virtual std::string passwordGbk() const = 0;
    // Queues `request` on the game link, its reply routed to `receiver`.
    virtual void send(net::Packet& request,
                      const std::shared_ptr<net::PacketReceiver>& receiver) = 0;
    // The name of the current game; empty when the user is in no room.
    virtual QString currentGameName() const = 0;
    virtual int32_t ownSilver() const = 0;
    // A 101 arrived at a dialog: the own silver is replaced (outside match rooms) and shown.
    virtual void takeSilverUpdate(const net::Packet& packet) = 0;
    // The personal information was changed: the own face and gender, and the login password
    // when it was changed (empty: unchanged).
    virtual void profileChanged(int32_t face, int gender, const QString& newPassword) = 0;
};

}  // namespace hall::account

/*
 * Routes a dialog's packets: silver update 101 goes to the session and then ownSilverChanged, and
 * every other packet goes to the subclass's handleReply.
 */
#include "hall/account/logic/account_dialog_controller.h"

#include "net/message_catalogue.h"

namespace hall::account {

void AccountDialogController::handlePacket(const net::Packet& packet) {
    if (packet.type == net::msg::kMsg101) {
        session_.takeSilverUpdate(packet);
        ownSilverChanged();
        return;
    }
    handleReply(packet);
}

bool AccountDialogController::send(net::Packet& request) {
    if (!session_.loggedIn()) return false;
    session_.send(request, receiver_);
    return true;
}

}  // namespace hall::account

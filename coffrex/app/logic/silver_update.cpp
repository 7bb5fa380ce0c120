/*
 * Takes type-101 silver updates into the account; an update that fails to unpack is still claimed
 * but changes nothing.
 */
#include "coffrex/app/logic/silver_update.h"

#include "net/service/service_messages.h"

namespace coffrex {

bool TakeSilverUpdate(const net::Packet& packet, Account& account) {
    if (packet.type != net::service::msg::kSilverUpdate) return false;
    if (const auto layout = net::UnpackAs<net::service::SilverUpdateMsg>(packet)) {
        account.setSilver(net::service::FromLayout(*layout).silver);
    }
    return true;
}

}  // namespace coffrex

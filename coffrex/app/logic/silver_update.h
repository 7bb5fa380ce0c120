#pragma once
// The server's new wallet balance (type 101), which may follow any request that moved silver:
// every page hands it to the account, which tells the header.
#include "coffrex/app/logic/account.h"
#include "net/packet.h"

namespace coffrex {

// True when `packet` was a silver update (taken into the account when it unpacked).
bool TakeSilverUpdate(const net::Packet& packet, Account& account);

}  // namespace coffrex

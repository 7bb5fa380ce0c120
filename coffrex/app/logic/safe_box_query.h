#pragma once
// The safe box's balance: asked for when the main dialog opens and again after every deposit
// or withdrawal, so that the header always shows the server's figure.
#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_requests.h"
#include "net/packet.h"

namespace coffrex {

void SendSafeBoxQuery(const Account& account, RequestSink& sink);
// True when `packet` was the balance reply (taken into the account when it unpacked).
bool TakeSafeBoxBalance(const net::Packet& packet, Account& account);

}  // namespace coffrex

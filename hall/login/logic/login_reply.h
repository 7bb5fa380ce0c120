#pragma once
// How a login reply's values become session values.
#include "net/messages/login.h"

namespace hall::login {

struct LoginSession;

// The service address, contact details and expiry date: taken from every reply, even a late one.
void TakeServiceValues(const net::login::Reply& reply, LoginSession& session);
// The user's own values from an accepted reply (result 1 or 11).
void TakeAcceptedValues(const net::login::Reply& reply, LoginSession& session);

}  // namespace hall::login

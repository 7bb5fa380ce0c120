#pragma once
// How a login reply's texts become session values.
namespace net {
class UserRecordBody;
}

namespace hall::login {

struct LoginSession;

// t7, t8 and t9: taken from every reply, even a late one.
void TakeServiceValues(const net::UserRecordBody& reply, LoginSession& session);
// The user's own values from an accepted reply (result 1 or 11).
void TakeAcceptedValues(const net::UserRecordBody& reply, LoginSession& session);

}  // namespace hall::login

#pragma once
// Redeeming a recharge card: the card number and password are checked like a password (off
// the loop, under the per-user throttle), then the card's silver goes to the credited account
// in one transaction. Used by the service connection and by the hall's recharge dialog on the
// game link.
#include <cstdint>
#include <functional>
#include <string>

namespace centre {

class Connection;
class ServiceServer;

// `answer(connection, done, text, creditedSilver)`: text is UTF-8 (the refusal or the success
// message); creditedSilver is the credited account's wallet afterwards when done.
using CardAnswer = std::function<void(Connection&, bool, const std::string&, int64_t)>;

// `requester` is the user asking (the throttle's key); the card is read as sent, trimmed.
void RedeemCard(Connection& connection, ServiceServer& server, int32_t requester,
                const std::string& cardNumber, const std::string& cardPassword, int32_t credited,
                CardAnswer answer);

// Text of exactly `count` ASCII digits.
bool IsDigits(std::string_view text, size_t count);
// Compares two secrets in constant time.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace centre

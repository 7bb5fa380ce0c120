/*
 * Redeems a prepaid card for a user through the service server. Format checks run first, in order:
 * the credited user number's digit count, then the card number's, then the card password's, then
 * that the credited user has a bank record. Each failure is answered at once, without throttling.
 * The password comparison then runs through CheckGuarded under a per-requester key. Only after a
 * match is the card redeemed in the store and the new silver reported.
 */
#include "centre/service/card_redemption.h"

#include <sodium.h>

#include <algorithm>

#include "centre/core/log.h"
#include "centre/login/account_rules.h"
#include "centre/service/secret_check.h"
#include "centre/service/service_server.h"
#include "net/service/service_messages.h"

namespace centre {
namespace {

constexpr const char* kBadCreditedUser = "要充值的用户不对，请检查用户ID！";
constexpr const char* kBadCardNumber = "充值卡卡号的位数不对，请检查卡号！";
constexpr const char* kBadCardPassword = "充值卡的密码不对，请检查密码！";
constexpr const char* kUnknownCard = "充值卡卡号或密码错误，请检查后重新输入！";
constexpr const char* kUsedCard = "此充值卡已被使用，不能重复充值！";

}  // namespace

// The length must match exactly, and only ASCII '0' to '9' count, whatever the locale.
bool IsDigits(std::string_view text, size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Different lengths return false at once; equal lengths are compared in constant time by
// sodium_memcmp.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

void RedeemCard(Connection& connection, ServiceServer& server, int32_t requester,
                const std::string& sentNumber, const std::string& sentPassword, int32_t credited,
                CardAnswer answer) {
    namespace svc = net::service;
    const std::string cardNumber(TrimBlanks(sentNumber));
    const std::string cardPassword(TrimBlanks(sentPassword));
    // The number is tested as text, so a negative number fails on its '-' and a short number fails
    // on length.
    if (!IsDigits(std::to_string(credited), svc::kUserNumberDigits))
        return answer(connection, false, kBadCreditedUser, 0);
    if (!IsDigits(cardNumber, svc::kCardNumberDigits))
        return answer(connection, false, kBadCardNumber, 0);
    if (!IsDigits(cardPassword, svc::kCardPasswordDigits))
        return answer(connection, false, kBadCardPassword, 0);
    if (!server.store().bank(credited)) return answer(connection, false, kBadCreditedUser, 0);
    // Card numbers and passwords are guessed like passwords: slowed alike, per user.
    const std::string key = "card#" + std::to_string(requester);
    // An unknown card gives an empty stored password, and the check treats it as a mismatch. Wrong
    // and unknown cards therefore get the same kUnknownCard answer.
    const auto card = server.store().card(cardNumber);
    CheckGuarded(
        connection, server.guards(), server.secretThrottle(), key, key,
        [cardPassword, stored = card ? card->password : std::string()] {
            return SecretCheck{!stored.empty() && SameSecret(cardPassword, stored), {}};
        },
        [&server, answer, cardNumber, credited](Connection& self, const SecretCheck& check) {
            if (!check.matches) return answer(self, false, kUnknownCard, 0);
            // The store's redemption can still fail after a match, as for a card already used, and
            // that is answered with kUsedCard.
            const MoveOutcome moved = server.store().redeemCard(cardNumber, credited);
            if (!moved.done) return answer(self, false, kUsedCard, 0);
            LogInfo("card " + cardNumber + " credited to " + std::to_string(credited));
            // The card is read again after redemption to report its silver; if it cannot be found,
            // 0 is reported.
            const auto used = server.store().card(cardNumber);
            answer(self, true,
                   "充值成功！已为用户 " + std::to_string(credited) + " 充入银子 " +
                       std::to_string(used ? used->silver : 0) + "。",
                   moved.otherSilver);
        });
}

}  // namespace centre

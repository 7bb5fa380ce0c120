/*
 * Serves the account requests of a game link for the user it logged in as. onPacket dispatches on
 * the type, and each handler first unpacks the request and drops it unless it names that user,
 * then reads or changes the service store. Password checks go through CheckGuarded, which takes a
 * check to run off the loop and a continuation that is called back with the connection and the
 * result. The continuation does the store move and the reply. Every change to the asking user's
 * silver is reported through silverChanged, which answers the request with the new figure and
 * tells the service server.
 */
#include "centre/game/account_desk.h"

#include <algorithm>
#include <limits>

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "centre/login/account_rules.h"
#include "centre/login/login_service.h"
#include "centre/service/card_redemption.h"
#include "centre/service/secret_check.h"
#include "centre/service/service_server.h"
#include "centre/store/password_hash.h"
#include "net/gbk.h"
#include "net/messages/account.h"
#include "net/messages/room.h"

namespace centre {
namespace acc = net::account;
namespace {

constexpr const char* kWrongPassword = "密码错误，转帐未成功！";
constexpr const char* kBadAmount = "对不起，转出的银子数不对，请重新输入!";
constexpr const char* kNoReceiver = "银子转入的用户不存在，请检查后重新输入！";
constexpr const char* kTransferred = "转帐成功！";

// Clamps the value into the 32-bit field: -5 shows as 0, and 3,000,000,000 shows as 2,147,483,647.
int32_t Shown(int64_t silver) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(silver, 0, std::numeric_limits<int32_t>::max()));
}

template <class M>
void Answer(Connection& c, const net::Packet& request, M message, int32_t user) {
    // Every reply is stamped with the link's user before it goes out on the request's route.
    message.userNumber = user;
    c.reply(request, message);
}

// The request's layout when it unpacks and speaks for `user`.
template <class M>
std::optional<M> Own(const net::Packet& received, int32_t user) {
    // A request that fails to unpack, or that speaks for another user, yields nullopt. Callers
    // then drop it without any answer.
    auto layout = net::UnpackAs<M>(received);
    if (!layout || layout->userNumber != user) return std::nullopt;
    return layout;
}

}  // namespace

bool AccountDesk::Handles(int32_t type) {
    // Lists exactly the types that onPacket dispatches, so a caller can route on Handles alone.
    switch (type) {
        case net::msg::kMsg111:
        case net::msg::kMsg113:
        case net::msg::kMsg115:
        case net::msg::kMsg117:
        case net::msg::kChangeInfoRequest:
        case net::msg::kRechargeCardRequest:
            return true;
        default:
            return false;
    }
}

void AccountDesk::onPacket(Connection& c, int32_t user, const net::Packet& received) {
    switch (received.type) {
        case net::msg::kMsg111:
            return silver(c, user, received);
        case net::msg::kMsg115:
            return points(c, user, received, false);
        case net::msg::kMsg117:
            return points(c, user, received, true);
        case net::msg::kMsg113:
            return transfer(c, user, received);
        case net::msg::kChangeInfoRequest:
            return profile(c, user, received);
        case net::msg::kRechargeCardRequest:
            return recharge(c, user, received);
        default:
            return;
    }
}

void AccountDesk::silverChanged(Connection& c, const net::Packet& request, int32_t user,
                                int64_t silver) {
    net::room::UserFigures figures;
    figures.userNumber = user;
    figures.silver = Shown(silver);
    Answer(c, request, net::room::ToLayout(figures), user);
    // The service server gets the unclamped 64-bit value, while the reply shows the clamped one.
    service_.silverChanged(user, silver);
}

void AccountDesk::silver(Connection& c, int32_t user, const net::Packet& received) {
    // The request body only proves ownership; the figure comes from the bank record.
    if (!Own<net::Msg111>(received, user)) return;
    net::room::UserFigures figures;
    figures.userNumber = user;
    const auto bank = service_.store().bank(user);
    // When the user has no bank record, nothing is answered.
    if (!bank) return;
    figures.silver = Shown(bank->silver);
    Answer(c, received, net::room::ToLayout(figures), user);
}

void AccountDesk::points(Connection& c, int32_t user, const net::Packet& received, bool exchange) {
    // Both layouts are kept as a GeneralBody, from which GameOf and PasswordOf read the game and
    // the password the same way.
    std::optional<net::GeneralBody> layout;
    if (exchange) {
        if (auto m = Own<net::Msg117>(received, user)) layout = *m;
    } else if (auto m = Own<net::Msg115>(received, user)) {
        layout = *m;
    }
    if (!layout) return;
    const int32_t game = acc::GameOf(*layout);
    const auto account = service_.logins().findAccount(std::to_string(user));
    if (!account) return;
    // Both keys are "login#" followed by the user number, for example "login#1234". Guesses from
    // every link of one user therefore count against one key.
    CheckGuarded(
        c, service_.guards(), service_.secretThrottle(), "login#" + std::to_string(user),
        "login#" + std::to_string(user),
        [password = acc::PasswordOf(*layout), hash = account->passwordHash] {
            // The check only compares the password; it makes no new hash.
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, user, game, exchange, request = *layout](Connection& self,
                                                        const SecretCheck& check) {
            if (exchange) {
                MoveOutcome moved;
                // Points move only on a matching password, and only for the minimum exchange
                // amount.
                if (check.matches)
                    moved =
                        service_.store().exchangePoints(user, game, acc::kMinimumExchangePoints);
                // silverChanged runs only when the store reports the move done, but the exchange
                // result is answered either way.
                if (moved.done) silverChanged(self, request, user, moved.silver);
                return Answer(self, request, acc::ExchangeResult(moved.done), user);
            }
            // A wrong password learns nothing: it reads as no points.
            const int32_t total = check.matches ? service_.store().points(user, game) : 0;
            // paid is the total less the transfer fee on that total; a total of zero or below
            // shows 0 paid.
            const int32_t paid =
                total > 0 ? total - static_cast<int32_t>(acc::TransferFee(total)) : 0;
            Answer(self, request, acc::ToLayout(acc::GamePoints{user, total, paid}), user);
        });
}

void AccountDesk::transfer(Connection& c, int32_t user, const net::Packet& received) {
    const auto layout = Own<net::Msg113>(received, user);
    if (!layout) return;
    const acc::Transfer request = acc::FromLayout113(*layout);
    // The answer converts its UTF-8 text to GBK. It is captured by copy into the continuation, so
    // it is still valid after transfer returns.
    auto answer = [user, origin = *layout](Connection& self, bool done, const std::string& utf8) {
        Answer(self, origin, acc::ToLayout(acc::TransferReply{done, net::Utf8ToGbk(utf8)}), user);
    };
    // A bad amount and an unknown receiver are answered at once, with no password check and no
    // throttle entry.
    if (request.amount <= 0) return answer(c, false, kBadAmount);
    // The receiver's name is converted to UTF-8 and trimmed of blanks before the lookup.
    const std::string receiverName(TrimBlanks(net::GbkToUtf8(request.receiver)));
    const auto receiver = service_.store().findReceiver(receiverName, false);
    if (!receiver) return answer(c, false, kNoReceiver);
    const auto account = service_.logins().findAccount(std::to_string(user));
    // When no account is found, nothing is answered.
    if (!account) return;
    CheckGuarded(
        c, service_.guards(), service_.secretThrottle(), "login#" + std::to_string(user),
        "login#" + std::to_string(user),
        [password = request.password, hash = account->passwordHash] {
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, user, answer, to = *receiver, amount = request.amount, origin = *layout](
            Connection& self, const SecretCheck& check) {
            if (!check.matches) return answer(self, false, kWrongPassword);
            // The store does the debit and the credit as one move. When it refuses, its refusal
            // text becomes the answer.
            const MoveOutcome moved = service_.store().transfer(user, to, amount);
            if (!moved.done) return answer(self, false, moved.refusal);
            // Only a completed transfer is logged.
            LogInfo("transfer of " + std::to_string(amount) + " from " + std::to_string(user) +
                    " to " + std::to_string(to));
            silverChanged(self, origin, user, moved.silver);
            // The receiver made no request here, so it hears of its new silver only through the
            // service server.
            service_.silverChanged(to, moved.otherSilver);
            answer(self, true, kTransferred);
        });
}

void AccountDesk::profile(Connection& c, int32_t user, const net::Packet& received) {
    const auto layout = Own<net::ChangeInfoRequest>(received, user);
    if (!layout) return;
    const acc::ProfileChange request = acc::ProfileChangeFrom(*layout);
    // Any gender other than 1 is stored as 0.
    const int gender = request.gender == 1 ? 1 : 0;
    auto infoAnswer = [user, origin = *layout](Connection& self, int32_t result) {
        Answer(self, origin, acc::InfoResult(result), user);
    };
    // The face is checked first, even when a password change is also asked for.
    if (!net::IsValidFace(request.face)) return infoAnswer(c, net::service::kProfileRefused);
    if (!request.changePassword) {
        // A null hash means the profile changes and the password stays.
        service_.store().setProfile(user, gender, request.face, nullptr);
        return infoAnswer(c, acc::kInfoChanged);
    }
    // Both passwords are trimmed of blanks, so blanks at either end never become part of the
    // stored password.
    const std::string oldPassword(TrimBlanks(request.oldPassword));
    const std::string newPassword(TrimBlanks(request.newPassword));
    // An empty old password is answered as wrong without any entry in the throttle.
    if (oldPassword.empty()) return infoAnswer(c, net::service::kProfileWrongPassword);
    // The byte limits apply to the trimmed new password.
    if (newPassword.size() < size_t(acc::kNewLoginPasswordMinBytes) ||
        newPassword.size() > size_t(net::service::kSecretHardMaxBytes) ||
        HasControlBytes(newPassword))
        return infoAnswer(c, net::service::kProfileRefused);
    const auto account = service_.logins().findAccount(std::to_string(user));
    if (!account) return;
    CheckGuarded(
        c, service_.guards(), service_.secretThrottle(), "login#" + std::to_string(user),
        "login#" + std::to_string(user),
        [oldPassword, newPassword, hash = account->passwordHash,
         cost = service_.settings().passwordCost] {
            // The new password is hashed off the loop, and only after the old one matched. An
            // empty SecretCheck means no match.
            if (!VerifyPassword(oldPassword, hash)) return SecretCheck{};
            return SecretCheck{true, HashPassword(newPassword, cost)};
        },
        [this, user, gender, face = request.face, infoAnswer](Connection& self,
                                                              const SecretCheck& check) {
            if (!check.matches) return infoAnswer(self, net::service::kProfileWrongPassword);
            // The new hash and the profile are stored in one call.
            service_.store().setProfile(user, gender, face, &check.newHash);
            LogInfo("login password of " + std::to_string(user) + " changed from the hall");
            infoAnswer(self, acc::kInfoChanged);
        });
}

void AccountDesk::recharge(Connection& c, int32_t user, const net::Packet& received) {
    const auto layout = Own<net::RechargeCardRequest>(received, user);
    if (!layout) return;
    const acc::CardRecharge request = acc::FromLayout107(*layout);
    // The user is passed twice: as the one redeeming the card and as the one credited.
    RedeemCard(c, service_, user, request.cardNumber, request.cardPassword, user,
               [this, user, origin = *layout](Connection& self, bool done, const std::string& utf8,
                                              int64_t silver) {
                   // The new silver figure goes out before the recharge reply.
                   if (done) silverChanged(self, origin, user, silver);
                   Answer(self, origin,
                          acc::ToLayout(acc::CardRechargeReply{done ? 1 : 0, net::Utf8ToGbk(utf8)}),
                          user);
               });
}

}  // namespace centre

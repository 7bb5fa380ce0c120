/*
 * Serves the service port for one connection. A login proves an account, and afterwards a packet
 * is handled only when its user number is that account's. Each handler unpacks the request,
 * repeats its own checks and replies with the user number set. Password checks go through
 * `guarded`, which picks a throttle and runs the check on a worker; `offLoop` is used when a new
 * hash is only being made. The store is changed in the completion callback, and silverChanged
 * passes wallet changes on. user_ is set once by a successful login, and loginPending_ drops
 * further login packets while one is being checked.
 */
#include "centre/service/service_connection.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "centre/login/account_rules.h"
#include "centre/login/login_service.h"
#include "centre/service/card_redemption.h"
#include "centre/service/secret_check.h"
#include "centre/store/password_hash.h"
#include "net/gbk.h"

namespace centre {
namespace svc = net::service;
namespace {

// Refusal texts are kept as UTF-8 and converted with Gbk when placed in a reply.
constexpr const char* kBadLogin = "用户名或密码错误，请确认后重新登录！";
constexpr const char* kTransferClosed = "您的转帐功能尚未开通，请先开通转帐功能！";
constexpr const char* kWrongTransferPassword = "转帐密码错误，请重新输入！";
constexpr const char* kBadAmount = "对不起，转出的银子数不能为空，请重新输入!";
constexpr const char* kBadReceiverNumber = "对不起，银子转入的用户ID不能为空，请重新输入!";
constexpr const char* kBadReceiverName = "您想要划帐的用户名长度不对!";
constexpr const char* kNoReceiver = "银子转入的用户不存在，请检查后重新输入！";
constexpr const char* kEmptyPassword = "对不起，您的密码不能为空，请重新输入!";

std::string Gbk(std::string_view utf8) { return net::Utf8ToGbk(utf8); }


// Saturates a 64-bit amount into a 32-bit reply field. For example, 3000000000 becomes 2147483647
// instead of wrapping.
int32_t ClampInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A transfer or safe-box password as set: 6 to 20 bytes; as changed: 6 up to the hard bound.
bool SecretLengthOk(const std::string& secret, size_t maxBytes) {
    // Lengths count bytes, not characters. Every caller trims blanks before passing the secret in.
    return secret.size() >= static_cast<size_t>(svc::kSecretMinBytes) &&
           secret.size() <= maxBytes && !HasControlBytes(secret);
}


// The tier in force: one whose expiry date has passed counts as none.
int TierInForce(const BankState& bank, const std::string& today) {
    // Dates compare as strings, so `expiry` and `today` must share a format in which text order is
    // date order. An expiry equal to today still counts, and tiers above 4 are capped at 4.
    if (bank.memberTier <= 0 || bank.memberExpiry < today) return 0;
    return std::min(bank.memberTier, 4);
}

}  // namespace

// Keys the per-user throttle by kind and user, for example "transfer#10023", so transfer, safebox
// and login guesses are counted apart. The 0 fallback is used only when no user is set.
std::string ServiceConnection::secretKey(const char* kind) const {
    return std::string(kind) + "#" + std::to_string(user_.value_or(0));
}

void ServiceConnection::guarded(Connection& connection, Guard guard, const std::string& key,
                                Work work, Done done) {
    // The service login counts under the login server's throttle, per account and client
    // address; later checks under the server's per-user one.
    LoginThrottle& throttle =
        guard == Guard::kLogin ? server_.guards().throttle : server_.secretThrottle();
    // For a secret check the key also serves as the address, so the per-user throttle sees the
    // pair (key, key) and the client address plays no part.
    const std::string address = guard == Guard::kLogin ? connection.peerHost() : key;
    CheckGuarded(connection, server_.guards(), throttle, key, address, std::move(work),
                 std::move(done));
}

void ServiceConnection::offLoop(Connection& connection, Work work, Done done) {
    RunOffLoop(connection, server_.guards(), std::move(work), std::move(done));
}

void ServiceConnection::onClosed(Connection& connection) {
    // Only a logged-in connection was passed to joined, so only it is removed. This connection is
    // passed along with the user number.
    if (user_) server_.left(*user_, &connection);
}

void ServiceConnection::onPacket(Connection& c, const net::Packet& received) {
    // Login is the only type accepted before user_ is set.
    if (received.type == svc::msg::kServiceLogin) {
        handleLogin(c, received);
        return;
    }
    // Nothing is served before the login, and only for the user it proved.
    if (!user_ || received.userNumber != *user_) {
        LogDebug("service port ignores type " + std::to_string(received.type) +
                 " outside its user's session");
        return;
    }
    // Every handler below may dereference user_, since the check above has passed.
    switch (received.type) {
        case svc::msg::kSafeBoxQuery:
            return handleSafeBoxQuery(c, received);
        case svc::msg::kTransferSetupRequest:
            return handleTransferSetup(c, received);
        case svc::msg::kSafeBoxSetupRequest:
            return handleSafeBoxSetup(c, received);
        case svc::msg::kTransferRequest:
            return handleTransfer(c, received);
        case svc::msg::kSafeBoxMoveRequest:
            return handleSafeBoxMove(c, received);
        case svc::msg::kRechargeRequest:
            return handleRecharge(c, received);
        case svc::msg::kMembershipRequest:
            return handleMembership(c, received);
        case svc::msg::kProfileChangeRequest:
            return handleProfile(c, received);
        case svc::msg::kStatisticsRequest:
            return handleStatistics(c, received);
        case svc::msg::kAllItemsRequest:
        case svc::msg::kOwnItemsRequest:
            return handleItems(c, received);
        case svc::msg::kResetRequest:
            return handleReset(c, received);
        default:
            LogDebug("service port ignores type " + std::to_string(received.type));
    }
}

void ServiceConnection::handleLogin(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::ServiceLoginMsg>(received);
    // A malformed packet, a connection already logged in, or a login still being checked: the
    // packet is dropped without a reply.
    if (!layout || user_ || loginPending_) return;
    const svc::ServiceLogin login = svc::FromLayout(*layout);
    net::LoginRequest asHall;
    asHall.accountName = login.accountName;
    asHall.password = login.password;
    // The hall's login path decides whether the account may be tried. Anything but a LoginAttempt
    // is refused at once, without using a worker.
    auto begun = server_.logins().beginLogin(asHall);
    // Every refusal uses the same text, whether the account is unknown, the password is wrong or
    // the number does not match.
    auto refuse = [request = *layout](Connection& self) {
        auto reply = svc::ToLayout(svc::ServiceLoginReply{svc::kLoginRefused, Gbk(kBadLogin)});
        reply.userNumber = request.userNumber;
        self.reply(request, reply);
    };
    auto* attempt = std::get_if<LoginAttempt>(&begun);
    if (!attempt) {
        refuse(c);
        return;
    }
    // Set before the check so that a second login packet is dropped by the guard above. The
    // callback clears it first thing.
    loginPending_ = true;
    const int32_t claimed = login.userNumber;
    // Counted under the login server's throttle by the attempt's key and the client's address.
    guarded(
        c, Guard::kLogin, attempt->throttleKey,
        [password = attempt->password, hash = attempt->hashToCheck] {
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, refuse, request = *layout, number = attempt->accountNumber, claimed](
            Connection& self, const SecretCheck& check) {
            loginPending_ = false;
            // The password must match, and the account found must also carry the user number the
            // client claimed. A correct password for another account is still refused.
            if (!check.matches || !number || *number != claimed) {
                refuse(self);
                LogInfo("service login for " + std::to_string(claimed) + " from " +
                        self.peerHost() + ": refused");
                return;
            }
            // From here on, onPacket accepts only packets whose userNumber equals this value.
            user_ = *number;
            server_.joined(*number, self.shared_from_this());
            auto reply = svc::ToLayout(svc::ServiceLoginReply{svc::kLoginAccepted, {}});
            reply.userNumber = *number;
            self.reply(request, reply);
        });
}

void ServiceConnection::handleSafeBoxQuery(Connection& c, const net::Packet& received) {
    if (!net::UnpackAs<svc::SafeBoxQueryMsg>(received)) return;
    const auto bank = server_.store().bank(*user_);
    // A missing bank row reads as 0, and a larger safe box is clamped to the 32-bit field.
    auto reply = svc::ToLayout(svc::SafeBoxBalance{bank ? ClampInt32(bank->safeBoxSilver) : 0});
    reply.userNumber = *user_;
    c.reply(received, reply);
}

void ServiceConnection::handleTransferSetup(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::TransferSetupRequestMsg>(received);
    if (!layout) return;
    const svc::SetupRequest request = svc::FromLayout(*layout);
    const auto bank = server_.store().bank(*user_);
    // With no bank row, no reply is sent.
    if (!bank) return;
    // Every reply echoes the requested operation, with 1 for success and 0 for refusal.
    auto answer = [this, request = *layout, op = request.operation](Connection& self, bool ok) {
        auto reply = svc::ToTransferSetupReply({op, ok ? 1 : 0});
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    const int32_t number = *user_;
    // Both passwords are trimmed first, so surrounding blanks count toward neither the length nor
    // the comparison.
    const std::string a(TrimBlanks(request.passwordA)), b(TrimBlanks(request.passwordB));
    switch (request.operation) {
        case svc::kSetupStatus:
            // Status only reports whether transfer is open and needs no password.
            answer(c, bank->transferOpen);
            return;
        case svc::kSetupOpen:
            // Opening requires transfer to be closed, a valid new password, and a confirmation
            // equal to it.
            if (bank->transferOpen || !SecretLengthOk(a, svc::kSecretMaxBytes) || a != b) {
                answer(c, false);
            } else if (bank->transferHash.empty()) {
                const PasswordCost cost = server_.settings().passwordCost;
                offLoop(
                    c,
                    [a, cost] {
                        return SecretCheck{true, HashPassword(a, cost)};
                    },
                    [this, answer, number](Connection& self, const SecretCheck& made) {
                        // An empty hash is treated as a failure: nothing is stored and the answer
                        // is a refusal.
                        const bool ok = !made.newHash.empty();
                        if (ok) {
                            // The hash is written before the flag, so the flag is set only after a
                            // password exists.
                            server_.store().setTransferPassword(number, made.newHash);
                            server_.store().setTransferOpen(number, true);
                        }
                        answer(self, ok);
                    });
            } else {
                // Opened again after a close: with the password it had.
                guarded(
                    c, Guard::kSecret, secretKey("transfer"),
                    [a, hash = bank->transferHash] {
                        return SecretCheck{VerifyPassword(a, hash), {}};
                    },
                    [this, answer, number](Connection& self, const SecretCheck& check) {
                        if (check.matches) server_.store().setTransferOpen(number, true);
                        answer(self, check.matches);
                    });
            }
            return;
        case svc::kSetupClose:
            // Closing needs transfer open and a non-empty password. The hash is kept, so a later
            // opening checks against it.
            if (!bank->transferOpen || a.empty()) {
                answer(c, false);
                return;
            }
            guarded(
                c, Guard::kSecret, secretKey("transfer"),
                [a, hash = bank->transferHash] {
                    return SecretCheck{VerifyPassword(a, hash), {}};
                },
                [this, answer, number](Connection& self, const SecretCheck& check) {
                    if (check.matches) server_.store().setTransferOpen(number, false);
                    answer(self, check.matches);
                });
            return;
        case svc::kSetupChangePassword:
            // Changing needs a stored hash, the old password in `a`, and a new one in `b` of at
            // least kSecretMinBytes up to the hard bound. No confirmation is compared.
            if (bank->transferHash.empty() || a.empty() ||
                !SecretLengthOk(b, svc::kSecretHardMaxBytes)) {
                answer(c, false);
                return;
            }
            guarded(
                c, Guard::kSecret, secretKey("transfer"),
                [a, b, hash = bank->transferHash, cost = server_.settings().passwordCost] {
                    // A wrong old password returns before hashing, so the cost of a new hash is
                    // paid only after a match.
                    if (!VerifyPassword(a, hash)) return SecretCheck{};
                    return SecretCheck{true, HashPassword(b, cost)};
                },
                [this, answer, number](Connection& self, const SecretCheck& check) {
                    // Only the hash changes; the open flag stays as it was.
                    if (check.matches) server_.store().setTransferPassword(number, check.newHash);
                    answer(self, check.matches);
                });
            return;
        default:
            // Unknown operations are refused, with the operation echoed.
            answer(c, false);
    }
}

void ServiceConnection::handleSafeBoxSetup(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::SafeBoxSetupRequestMsg>(received);
    if (!layout) return;
    const svc::SetupRequest request = svc::FromLayout(*layout);
    const auto bank = server_.store().bank(*user_);
    if (!bank) return;
    auto answer = [this, request = *layout, op = request.operation](Connection& self, bool ok) {
        auto reply = svc::ToSafeBoxSetupReply({op, ok ? 1 : 0});
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    const int32_t number = *user_;
    const std::string a(TrimBlanks(request.passwordA)), b(TrimBlanks(request.passwordB));
    const PasswordCost cost = server_.settings().passwordCost;
    switch (request.operation) {
        case svc::kSetupStatus:
            // The safe box counts as open whenever a hash exists; there is no separate flag.
            answer(c, !bank->safeBoxHash.empty());
            return;
        case svc::kSetupOpen:
            // The safe box opens once only, since a stored hash refuses a new opening. kSetupClose
            // has no case here and falls to the default refusal.
            if (!bank->safeBoxHash.empty() || !SecretLengthOk(a, svc::kSecretMaxBytes) || a != b) {
                answer(c, false);
                return;
            }
            offLoop(
                c,
                [a, cost] {
                    return SecretCheck{true, HashPassword(a, cost)};
                },
                [this, answer, number](Connection& self, const SecretCheck& made) {
                    // The store's activateSafeBox result also decides the answer, so the store can
                    // still refuse after hashing.
                    answer(self, !made.newHash.empty() &&
                                     server_.store().activateSafeBox(number, made.newHash));
                });
            return;
        case svc::kSetupChangePassword:
            if (bank->safeBoxHash.empty() || a.empty() ||
                !SecretLengthOk(b, svc::kSecretHardMaxBytes)) {
                answer(c, false);
                return;
            }
            // Counted under the safebox key, apart from the transfer key.
            guarded(
                c, Guard::kSecret, secretKey("safebox"),
                [a, b, hash = bank->safeBoxHash, cost] {
                    if (!VerifyPassword(a, hash)) return SecretCheck{};
                    return SecretCheck{true, HashPassword(b, cost)};
                },
                [this, answer, number](Connection& self, const SecretCheck& check) {
                    if (check.matches) server_.store().setSafeBoxPassword(number, check.newHash);
                    answer(self, check.matches);
                });
            return;
        default:
            answer(c, false);
    }
}

void ServiceConnection::handleTransfer(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::TransferRequestMsg>(received);
    if (!layout) return;
    const svc::Transfer request = svc::FromLayout(*layout);
    auto answer = [this, request = *layout](Connection& self, bool ok, const std::string& utf8) {
        auto reply = svc::ToTransferReply({ok ? 1 : 0, Gbk(utf8)});
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    // The service centre's own checks, repeated: a client is not trusted to have made them.
    const std::string receiver(TrimBlanks(request.receiver));
    const std::string password(TrimBlanks(request.transferPassword));
    const bool byNumber = request.receiverKind == svc::kByNumber;
    // Checks run in a fixed order, and the first failing one picks the message: amount, then
    // receiver, then password, then the account's state.
    if (request.amount <= 0) return answer(c, false, kBadAmount);
    // A receiver given by number must be exactly kUserNumberDigits ASCII digits.
    if (byNumber && !IsDigits(receiver, svc::kUserNumberDigits))
        return answer(c, false, kBadReceiverNumber);
    // A receiver kind that is neither by number nor by name also gets the name-length message.
    if (!byNumber && (request.receiverKind != svc::kByName ||
                      receiver.size() < static_cast<size_t>(svc::kReceiverNameMinBytes) ||
                      receiver.size() > static_cast<size_t>(svc::kReceiverNameMaxBytes)))
        return answer(c, false, kBadReceiverName);
    if (password.empty()) return answer(c, false, kEmptyPassword);
    const auto bank = server_.store().bank(*user_);
    // With no bank row, the request is dropped without a reply.
    if (!bank) return;
    if (!bank->transferOpen) return answer(c, false, kTransferClosed);
    // The receiver arrives as GBK and is looked up as UTF-8.
    const auto to = server_.store().findReceiver(net::GbkToUtf8(receiver), byNumber);
    if (!to) return answer(c, false, kNoReceiver);

    const int32_t from = *user_;
    const int64_t amount = request.amount;
    // The receiver and the hash are fixed here, but the transfer itself runs in the callback, only
    // after the password matched.
    guarded(
        c, Guard::kSecret, secretKey("transfer"),
        [password, hash = bank->transferHash] {
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, answer, from, to = *to, amount, request = *layout](Connection& self,
                                                                  const SecretCheck& check) {
            // A wrong password moves nothing.
            if (!check.matches) return answer(self, false, kWrongTransferPassword);
            const MoveOutcome moved = server_.store().transfer(from, to, amount);
            if (!moved.done) {
                // A refused move may report the largest amount allowed. When it does (0 included),
                // a TransferLimit reply clamped to 32 bits goes out before the refusal.
                if (moved.largest >= 0) {
                    auto limit = svc::ToLayout(svc::TransferLimit{ClampInt32(moved.largest)});
                    limit.userNumber = from;
                    self.reply(request, limit);
                }
                return answer(self, false, moved.refusal);
            }
            LogInfo("transfer " + std::to_string(amount) + " from " + std::to_string(from) +
                    " to " + std::to_string(to));
            // The sender's update carries this connection and request; the receiver's update
            // carries neither.
            server_.silverChanged(from, moved.silver, &self, &request);
            server_.silverChanged(to, moved.otherSilver);
            // The fee shown is computed again by TransferFee from the amount, not read from the
            // outcome.
            answer(self, true,
                   "转帐成功！转出银子 " + std::to_string(amount) + "，手续费 " +
                       std::to_string(svc::TransferFee(amount)) + "。");
        });
}

void ServiceConnection::handleSafeBoxMove(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::SafeBoxMoveRequestMsg>(received);
    if (!layout) return;
    const svc::SafeBoxMove request = svc::FromLayout(*layout);
    auto answer = [this, request = *layout](Connection& self, bool ok) {
        auto reply = svc::ToLayout(svc::SafeBoxMoveReply{ok ? svc::kMoveDone : svc::kMoveFailed});
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    const std::string password(TrimBlanks(request.safeBoxPassword));
    const bool deposit = request.direction == svc::kDeposit;
    // The direction must be exactly deposit or withdraw. A non-positive amount or an empty
    // password is refused before the store is read.
    if (request.amount <= 0 || password.empty() ||
        (!deposit && request.direction != svc::kWithdraw))
        return answer(c, false);
    const auto bank = server_.store().bank(*user_);
    // A safe box that was never opened refuses every move.
    if (!bank || bank->safeBoxHash.empty()) return answer(c, false);
    const int32_t number = *user_;
    const int64_t amount = request.amount;
    guarded(
        c, Guard::kSecret, secretKey("safebox"),
        [password, hash = bank->safeBoxHash] {
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, answer, number, amount, deposit, request = *layout](Connection& self,
                                                                   const SecretCheck& check) {
            if (!check.matches) return answer(self, false);
            const MoveOutcome moved = server_.store().moveSafeBox(number, amount, deposit);
            // The wallet update goes out only when silver actually moved.
            if (moved.done) server_.silverChanged(number, moved.silver, &self, &request);
            answer(self, moved.done);
        });
}

void ServiceConnection::handleRecharge(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::RechargeRequestMsg>(received);
    if (!layout) return;
    const svc::Recharge request = svc::FromLayout(*layout);
    // The requester is the logged-in user, but the credited account comes from the request, so a
    // card may credit another user.
    RedeemCard(c, server_, *user_, request.cardNumber, request.cardPassword, request.creditedUser,
               [this, request = *layout, credited = request.creditedUser](
                   Connection& self, bool done, const std::string& utf8, int64_t silver) {
                   if (done) {
                       // Crediting oneself ties the wallet update to this request; crediting
                       // another user passes no connection or request.
                       if (credited == *user_)
                           server_.silverChanged(credited, silver, &self, &request);
                       else
                           server_.silverChanged(credited, silver);
                   }
                   // The reply goes to the requester whether or not it succeeded, with the UTF-8
                   // text converted to GBK.
                   auto reply = svc::ToRechargeReply({done ? 1 : 0, Gbk(utf8)});
                   reply.userNumber = *user_;
                   self.reply(request, reply);
               });
}

void ServiceConnection::handleMembership(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::MembershipRequestMsg>(received);
    if (!layout) return;
    const svc::Membership request = svc::FromLayout(*layout);
    auto answer = [this, request = *layout](Connection& self, svc::MembershipReply m) {
        // Only the expiry text needs converting before the layout is built.
        m.expiry = Gbk(m.expiry);
        auto reply = svc::ToLayout(m);
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    const auto bank = server_.store().bank(*user_);
    if (!bank) return;
    const std::string today = server_.today();
    // The action derived from the tier in force and the requested tier must equal the action the
    // client claims.
    const auto action = svc::MembershipAction(TierInForce(*bank, today), request.tier);
    // The account is looked up by the user number as text, to get the login password hash.
    const auto account = server_.logins().findAccount(std::to_string(*user_));
    // Each refusal answers with a default MembershipReply. Months must be between 1 and 12, and
    // the tier must have a positive monthly price.
    if (!account || !action || *action != request.action || svc::MonthlyPrice(request.tier) <= 0 ||
        request.months < 1 || request.months > 12 || request.loginPassword.empty())
        return answer(c, {});
    const int32_t number = *user_;
    // The login password counts under the "login" key of the per-user throttle, which profile
    // changes share.
    guarded(
        c, Guard::kSecret, secretKey("login"),
        [password = request.loginPassword, hash = account->passwordHash] {
            return SecretCheck{VerifyPassword(password, hash), {}};
        },
        [this, answer, number, request, today, origin = *layout](Connection& self,
                                                                 const SecretCheck& check) {
            if (!check.matches) return answer(self, {});
            std::string expiry;
            // `today` is the value captured before the check, so the purchase uses the same date
            // the tier was judged by.
            const MoveOutcome moved = server_.store().buyMembership(
                number, request.tier, request.months, request.autoRenew, today, &expiry);
            if (!moved.done) return answer(self, {});
            server_.silverChanged(number, moved.silver, &self, &origin);
            // `expiry` was filled in by buyMembership.
            answer(self, {true, request.tier, expiry});
        });
}

void ServiceConnection::handleProfile(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::ProfileChangeRequestMsg>(received);
    if (!layout) return;
    const svc::ProfileChange request = svc::FromLayout(*layout);
    auto answer = [this, request = *layout](Connection& self, int32_t result) {
        auto reply = svc::ToLayout(svc::ProfileChangeReply{result});
        reply.userNumber = *user_;
        self.reply(request, reply);
    };
    // Any gender other than 1 becomes 0.
    const int gender = request.gender == 1 ? 1 : 0;
    // A face outside 1 to 134 is refused.
    if (request.face < 1 || request.face > 134) return answer(c, svc::kProfileRefused);
    const int32_t number = *user_;
    // Without a password change, gender and face are stored at once without any password, and no
    // hash is passed.
    if (!request.changePassword) {
        server_.store().setProfile(number, gender, request.face, nullptr);
        return answer(c, svc::kProfileChanged);
    }
    const std::string oldPassword(TrimBlanks(request.oldPassword));
    const std::string newPassword(TrimBlanks(request.newPassword));
    // An empty old password is reported as wrong; a new password of bad length is reported as
    // refused.
    if (oldPassword.empty()) return answer(c, svc::kProfileWrongPassword);
    if (!SecretLengthOk(newPassword, svc::kSecretHardMaxBytes))
        return answer(c, svc::kProfileRefused);
    const auto account = server_.logins().findAccount(std::to_string(number));
    // With no account found, no reply is sent.
    if (!account) return;
    guarded(
        c, Guard::kSecret, secretKey("login"),
        [oldPassword, newPassword, hash = account->passwordHash,
         cost = server_.settings().passwordCost] {
            if (!VerifyPassword(oldPassword, hash)) return SecretCheck{};
            return SecretCheck{true, HashPassword(newPassword, cost)};
        },
        [this, answer, number, gender, face = request.face](Connection& self,
                                                            const SecretCheck& check) {
            if (!check.matches) return answer(self, svc::kProfileWrongPassword);
            // Gender, face and the new hash are stored together, only after the old password
            // matched.
            server_.store().setProfile(number, gender, face, &check.newHash);
            LogInfo("login password of " + std::to_string(number) + " changed");
            answer(self, svc::kProfileChanged);
        });
}

void ServiceConnection::handleStatistics(Connection& c, const net::Packet& received) {
    if (!net::UnpackAs<svc::StatisticsRequestMsg>(received)) return;
    // One entry per game row, with names converted to GBK.
    svc::Statistics stats;
    for (const GameStatistics& row : server_.store().statistics(*user_))
        stats.games.push_back({row.game, row.score, row.rating, row.escapes, Gbk(row.name)});
    auto reply = svc::ToLayout(stats);
    reply.userNumber = *user_;
    // As many games as the wire buffer holds.
    for (reply.packHeader(); !reply.fitsWire(); reply.packHeader()) reply.entries.pop_back();
    c.reply(received, reply);
}

void ServiceConnection::handleItems(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<net::IntBody>(received);
    if (!layout) return;
    const bool all = received.type == svc::msg::kAllItemsRequest;
    // The body must carry the fixed ask value for its type. Any other value gets an ItemResult of
    // 0.
    if (layout->value != (all ? svc::kAllItemsAsk : svc::kOwnItemsAsk)) {
        auto refused = svc::ToLayout(svc::ItemResult{0});
        refused.userNumber = *user_;
        c.reply(received, refused);
        return;
    }
    if (all) {
        svc::AllItems items;
        for (const ShopItemRow& row : server_.store().shopItems())
            items.items.push_back({row.price, row.item, Gbk(row.name), Gbk(row.use)});
        auto reply = svc::ToLayout(items);
        reply.userNumber = *user_;
        // Trimmed from the end until it fits, as with statistics.
        for (reply.packHeader(); !reply.fitsWire(); reply.packHeader()) reply.entries.pop_back();
        c.reply(received, reply);
    } else {
        svc::OwnItems items;
        for (const OwnItemRow& row : server_.store().ownItems(*user_))
            items.items.push_back({row.count, Gbk(row.name)});
        auto reply = svc::ToLayout(items);
        reply.userNumber = *user_;
        for (reply.packHeader(); !reply.fitsWire(); reply.packHeader()) reply.entries.pop_back();
        c.reply(received, reply);
    }
}

void ServiceConnection::handleReset(Connection& c, const net::Packet& received) {
    auto layout = net::UnpackAs<svc::ResetRequestMsg>(received);
    if (!layout) return;
    const svc::Reset request = svc::FromLayout(*layout);
    const auto bank = server_.store().bank(*user_);
    if (!bank) return;
    // The price follows the tier the centre knows, not the one the request claims.
    const int64_t price =
        TierInForce(*bank, server_.today()) >= svc::kFreeResetTier ? 0 : svc::kResetPrice;
    const MoveOutcome moved =
        server_.store().resetStatistic(*user_, request.game, request.kind, price);
    // The wallet update goes out only when silver was actually charged.
    if (moved.done && price > 0) server_.silverChanged(*user_, moved.silver, &c, &received);
    // The reply echoes the game and kind, with 1 for a done reset and 0 otherwise.
    auto reply = svc::ToLayout(svc::ResetReply{request.game, moved.done ? 1 : 0, request.kind});
    reply.userNumber = *user_;
    c.reply(received, reply);
}

}  // namespace centre

/*
 * Drives one login-port connection: it unpacks each request, hands the decision to the login
 * service, and sends the reply, echoing the request's header values. Password hashing and checking
 * run on the guards' workers; during that time the connection holds its reading, so no other
 * packet is handled until the worker's answer has been sent. Per-host guards limit name checks and
 * registrations, and the login throttle delays repeated guesses. A login accepted here sets user_,
 * which turns on the count replies and records the hall address for later game-server logins.
 */
#include "centre/login/login_connection.h"

#include <memory>

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "centre/store/password_hash.h"
#include "net/gbk.h"
#include "net/messages/lobby.h"
#include "net/messages/login.h"
#include "net/messages/registration.h"

namespace centre {
namespace {

// Refusal texts used when the per-host guard refuses a registration or a name check; they are
// UTF-8 and converted to GBK on the way out.
constexpr const char* kTooManyRegistrations = "注册过于频繁，请稍后再试！";
constexpr const char* kTooManyNameChecks = "检测过于频繁，请稍后再试！";

}  // namespace

LoginConnection::LoginConnection(LoginService& service, LoginGuards& guards, CountSource counts,
                                 const LoginPortSettings& settings)
    : service_(service), guards_(guards), counts_(std::move(counts)), settings_(settings) {}

// Copying these values lets a reply sent later, from a worker or a timer, still match the request
// it answers.
LoginConnection::ReplyTo LoginConnection::ReplyToOf(const net::Packet& request) {
    return ReplyTo{request.userNumber, request.sequence, request.routeSlot};
}

// Callers set the user number themselves before calling, because accepted and refused replies
// carry different ones.
void LoginConnection::Answer(Connection& connection, const ReplyTo& to, net::Packet& message) {
    message.routeSlot = to.routeSlot;
    message.sequence = to.sequence;
    connection.send(message);
}

void LoginConnection::onPacket(Connection& connection, const net::Packet& received) {
    switch (received.type) {
        case net::msg::kLoginRequest:
            handleLogin(connection, received);
            break;
        case net::msg::kCheckNameRequest:
            handleCheckName(connection, received);
            break;
        case net::msg::kRegisterRequest:
            handleRegistration(connection, received);
            break;
        case net::msg::kAskCountsFirst:
        case net::msg::kAskCounts:
            // Counts go only to a connection whose latest login was accepted; before that these
            // requests get no reply.
            if (user_) sendCounts(connection, received);
            break;
        case net::msg::kHeartbeat:
            break;
        default:
            LogDebug("login port ignores message type " + std::to_string(received.type));
            break;
    }
}

void LoginConnection::handleCheckName(Connection& connection, const net::Packet& received) {
    auto request = net::UnpackAs<net::CheckNameRequest>(received);
    if (!request) return;
    // When the host has checked names too often, the service is not asked and a refused name
    // answer is sent instead.
    net::CheckNameReply reply =
        guards_.nameChecks.allow(connection.peerHost())
            ? service_.checkName(*request)
            : net::registration::ToLayout(net::registration::NameAnswer{
                  net::registration::kNameRefused, net::Utf8ToGbk(kTooManyNameChecks)});
    reply.userNumber = received.userNumber;
    connection.reply(received, reply);
}

void LoginConnection::handleRegistration(Connection& connection, const net::Packet& received) {
    auto request = net::UnpackAs<net::RegisterRequest>(received);
    if (!request) return;
    const ReplyTo to = ReplyToOf(received);
    // The lambda copies ReplyTo, so it can still be used from the worker's completion after
    // received has gone.
    auto answer = [to](Connection& c, net::RegisterReply reply) {
        reply.userNumber = to.userNumber;
        Answer(c, to, reply);
        const auto registered = net::registration::FromLayout(reply);
        if (net::registration::IsAccepted(registered.result))
            LogInfo("registered account " + std::to_string(registered.userNumber));
    };
    if (!guards_.registrations.allow(connection.peerHost())) {
        answer(connection, service_.refuseRegistration(kTooManyRegistrations));
        return;
    }
    // The service either refuses at once with a finished reply or returns the registration to
    // complete once its password hash is made.
    auto begun = service_.beginRegistration(*request);
    if (auto* refused = std::get_if<net::RegisterReply>(&begun)) {
        answer(connection, *refused);
        return;
    }
    // The hash is made on a worker; this connection reads nothing more until it is back.
    auto pending = std::make_shared<PendingRegistration>(std::get<PendingRegistration>(begun));
    // Reading resumes only after a successful completion; each failing path closes the connection
    // instead.
    connection.holdReading();
    const PasswordCost cost = service_.passwordCost();
    guards_.workers.run<std::string>(
        connection.peerHost(),
        [password = pending->password, cost] { return HashPassword(password, cost); },
        [this, self = connection.shared_from_this(), pending,
         answer](std::optional<std::string> hash) {
            // With no hash there is nothing to store, so no reply is sent and the connection is
            // closed.
            if (!hash) {
                self->close();
                return;
            }
            try {
                answer(*self, service_.completeRegistration(std::move(*pending), *hash));
            } catch (const std::exception& e) {
                LogWarning(std::string("registration failed: ") + e.what());
                self->close();
                return;
            }
            self->resumeReading();
        });
}

void LoginConnection::handleLogin(Connection& connection, const net::Packet& received) {
    auto request = net::UnpackAs<net::LoginRequest>(received);
    if (!request) {
        LogDebug("login request did not unpack; ignored");
        return;
    }
    const ReplyTo to = ReplyToOf(received);
    auto begun = service_.beginLogin(*request);
    // A login that the service decides without a password check is answered straight away, without
    // holding reading.
    if (auto* decided = std::get_if<LoginOutcome>(&begun)) {
        decided->reply.userNumber = to.userNumber;
        Answer(connection, to, decided->reply);
        return;
    }
    LoginAttempt attempt = std::get<LoginAttempt>(std::move(begun));
    // Reading is held on both paths: the password check and the throttle timer each resume it when
    // done.
    connection.holdReading();
    const auto wait = guards_.throttle.waitBefore(attempt.throttleKey, connection.peerHost());
    if (wait <= LoginThrottle::Duration::zero()) {
        checkPassword(connection, to, std::move(*request), std::move(attempt));
        return;
    }
    // Too many failures lately: after the wait the guess is refused without being checked,
    // so a flood of guesses costs the centre timers, not password checks.
    auto timer = std::make_shared<asio::steady_timer>(guards_.loop, wait);
    // The timer captures itself so that it stays alive until it fires.
    timer->async_wait([this, self = connection.shared_from_this(), timer, to,
                       name = request->accountName](std::error_code ec) {
        // A cancelled timer or a closed connection sends nothing.
        if (ec || !self->isOpen()) return;
        LoginOutcome refused = service_.badCredentials();
        refused.reply.userNumber = to.userNumber;
        Answer(*self, to, refused.reply);
        LogInfo("login " + EscapeForLog(net::GbkToUtf8(name)) + " from " + self->peerHost() +
                ": throttled");
        self->resumeReading();
    });
}

void LoginConnection::checkPassword(Connection& connection, const ReplyTo& to,
                                    net::LoginRequest request, LoginAttempt attempt) {
    // The attempt counts toward the throttle before the check, and succeeded later clears that
    // only when the password matched.
    guards_.throttle.attemptStarted(attempt.throttleKey, connection.peerHost());
    // Shared because the worker reads the password and stored hash while the completion needs the
    // whole request and attempt.
    auto shared = std::make_shared<std::pair<net::LoginRequest, LoginAttempt>>(std::move(request),
                                                                               std::move(attempt));
    guards_.workers.run<bool>(
        connection.peerHost(),
        [shared] { return VerifyPassword(shared->second.password, shared->second.hashToCheck); },
        [this, self = connection.shared_from_this(), to, shared](std::optional<bool> matches) {
            // A connection closed during the check gets no reply, and no success is recorded with
            // the throttle.
            if (!self->isOpen()) return;
            try {
                // A check that gave no result counts as a wrong password.
                loginChecked(*self, to, shared->first, shared->second, matches.value_or(false));
            } catch (const std::exception& e) {
                LogWarning(std::string("login failed: ") + e.what());
                self->close();
                return;
            }
            self->resumeReading();
        });
}

void LoginConnection::loginChecked(Connection& connection, const ReplyTo& to,
                                   const net::LoginRequest& request, const LoginAttempt& attempt,
                                   bool matches) {
    LoginOutcome outcome = service_.finishLogin(request, attempt, matches);
    if (matches) guards_.throttle.succeeded(attempt.throttleKey, connection.peerHost());
    // A refused reply echoes the request's user number; an accepted one keeps the number
    // finishLogin put in it.
    if (!outcome.acceptedNumber) outcome.reply.userNumber = to.userNumber;
    Answer(connection, to, outcome.reply);
    // A later refused login on the same connection clears user_, which stops the count replies
    // again.
    user_ = outcome.acceptedNumber;
    // This address is what HallLogins::cameFrom later checks for game-server logins of
    // machine-locked accounts.
    if (user_) guards_.hallLogins.accepted(*user_, connection.peerHost());
    LogInfo("login " + EscapeForLog(net::GbkToUtf8(request.accountName)) + " from " +
            connection.peerHost() + ": result " +
            std::to_string(net::login::FromLayout(outcome.reply).result));
}

void LoginConnection::sendCounts(Connection& connection, const net::Packet& request) {
    // The notice goes ahead of the first count list: the hall drops its login link as soon as
    // the last count page has arrived, so anything sent after that page may never be read.
    if (!noticeSent_) {
        // The notice is sent once per connection, ahead of the first count request's pages only.
        noticeSent_ = true;
        net::SystemNotice notice = net::lobby::ToLayout(
            {net::Utf8ToGbk(settings_.noticeLink), net::Utf8ToGbk(settings_.noticeText)});
        // Dereferencing user_ here relies on onPacket calling this only when user_ is set.
        notice.userNumber = *user_;
        connection.reply(request, notice);
    }
    // The counts are fetched again for each request, so every answer shows the current numbers.
    for (net::CountPage& page : BuildCountPages(counts_(), settings_.countPageEntries)) {
        page.userNumber = *user_;
        connection.reply(request, page);
    }
}

}  // namespace centre

/*
 * Runs secret checks on worker threads while the connection reads nothing more, and hands each
 * result back to the connection through a completion callback. CheckGuarded first asks the
 * throttle for a wait. A positive wait starts a timer that answers with a failed check and never
 * runs the work. Otherwise it records the attempt, runs the work, and reports only a match back to
 * the throttle. RunOffLoop skips the throttle. Both paths end in Finish, which resumes reading
 * only after `done` returns normally.
 */
#include "centre/service/secret_check.h"

#include <memory>

#include "centre/core/connection.h"
#include "centre/core/log.h"

namespace centre {
namespace {

// Hands the check to `done` and reading back to the connection; a failing `done` closes it.
void Finish(Connection& connection, const SecretDone& done, const SecretCheck& check) {
    try {
        done(connection, check);
    } catch (const std::exception& e) {
        LogWarning(std::string("request failed: ") + e.what());
        connection.close();
        return;
    }
    // Reached only when `done` returned normally. It undoes the holdReading made by CheckGuarded
    // or RunOffLoop.
    connection.resumeReading();
}

}  // namespace

void CheckGuarded(Connection& connection, LoginGuards& guards, LoginThrottle& throttle,
                  const std::string& key, const std::string& address, SecretWork work,
                  SecretDone done) {
    // Held before either branch, so no further packet is handled while this check is pending.
    connection.holdReading();
    const auto wait = throttle.waitBefore(key, address);
    if (wait > LoginThrottle::Duration::zero()) {
        // The timer's shared_ptr is captured by its own handler, which keeps the timer alive until
        // the wait fires; `self` keeps the connection alive as well.
        auto timer = std::make_shared<asio::steady_timer>(guards.loop, wait);
        timer->async_wait(
            [timer, self = connection.shared_from_this(), done, key](std::error_code ec) {
                // A cancelled timer or a connection closed meanwhile gets no answer, and reading
                // is not resumed.
                if (ec || !self->isOpen()) return;
                LogInfo(EscapeForLog(key) + " from " + self->peerHost() + ": throttled");
                // A default SecretCheck has `matches` false, so a throttled caller sees a refusal
                // although no work ran.
                Finish(*self, done, SecretCheck{});
            });
        return;
    }
    // Counted before the work starts. Only a match is reported back later, so a failed guess stays
    // counted.
    throttle.attemptStarted(key, address);
    guards.workers.run<SecretCheck>(connection.peerHost(), std::move(work),
                                    [self = connection.shared_from_this(), done, key, address,
                                     &throttle](std::optional<SecretCheck> r) {
                                        if (!self->isOpen()) return;
                                        // An empty optional, meaning the worker gave no result, is
                                        // treated as a failed check.
                                        const SecretCheck check = r.value_or(SecretCheck{});
                                        if (check.matches) throttle.succeeded(key, address);
                                        Finish(*self, done, check);
                                    });
}

void RunOffLoop(Connection& connection, LoginGuards& guards, SecretWork work, SecretDone done) {
    connection.holdReading();
    guards.workers.run<SecretCheck>(
        connection.peerHost(), std::move(work),
        [self = connection.shared_from_this(), done](std::optional<SecretCheck> r) {
            if (!self->isOpen()) return;
            Finish(*self, done, r.value_or(SecretCheck{}));
        });
}

}  // namespace centre

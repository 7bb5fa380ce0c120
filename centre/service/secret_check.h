#pragma once
// Checking a secret (a password, a card's password) off the loop under a throttle: the
// connection reads nothing further until the check is answered, and a flood of guesses costs
// the server timers only. Shared by the service connection and the game link's account desk.
#include <functional>
#include <string>

#include "centre/login/login_guards.h"

namespace centre {

class Connection;

// What a worker finds: whether the secret matched, and a new hash when one was made.
struct SecretCheck {
    bool matches = false;
    std::string newHash;
};
using SecretWork = std::function<SecretCheck()>;
using SecretDone = std::function<void(Connection&, const SecretCheck&)>;

// Runs `work` on a worker unless `throttle` demands a wait for (key, address); then, after the
// wait, `done` gets a failed check without any work. Reading is held meanwhile. A `done` that
// throws closes the connection.
void CheckGuarded(Connection& connection, LoginGuards& guards, LoginThrottle& throttle,
                  const std::string& key, const std::string& address, SecretWork work,
                  SecretDone done);
// Runs `work` on a worker with reading held (making a hash: nothing to guess).
void RunOffLoop(Connection& connection, LoginGuards& guards, SecretWork work, SecretDone done);

}  // namespace centre

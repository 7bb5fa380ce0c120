#pragma once
// What every login-port connection shares to keep hostile clients in check: the workers that
// check and hash passwords off the loop, the throttle on failed guesses, and the per-address
// limits on registrations and name checks, and where each account's hall logins came from. Owned by
// the application; loop thread only (the workers hand their results back to the loop).
#include <asio.hpp>

#include "centre/login/hall_logins.h"
#include "centre/login/login_throttle.h"
#include "centre/login/password_workers.h"
#include "centre/login/request_rate_limit.h"

namespace centre {

struct LoginGuards {
    asio::io_context& loop;
    PasswordWorkers& workers;
    LoginThrottle& throttle;
    RequestRateLimit& registrations;
    RequestRateLimit& nameChecks;
    HallLogins& hallLogins;
};

}  // namespace centre

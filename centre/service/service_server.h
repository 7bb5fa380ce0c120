#pragma once
// The service server: the listener for the service centre's connections, on the centre's loop,
// and what its connections share: the bank store, the password workers and throttle of the
// login server, the user's open service connections (each gets 101 when the wallet changes)
// and the notifier that tells the user's hall.
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "centre/config/centre_config.h"
#include "centre/core/connection_limits.h"
#include "centre/login/login_guards.h"
#include "centre/service/service_store.h"
#include "centre/service/silver_notifier.h"
#include "net/packet.h"

namespace centre {

class Connection;
class Listener;
class LoginService;

// A service connection that sends nothing for this long is closed. The service centre sends
// no heartbeat, so this is long: it only clears away forgotten or hostile sockets.
inline constexpr std::chrono::minutes kServiceIdleTimeout{30};

struct ServiceSettings {
    PasswordCost passwordCost = PasswordCost::kInteractive;
    std::function<std::string()> today;  // "YYYY-MM-DD"; LocalDateToday when empty
};

class ServiceServer {
  public:
    ServiceServer(asio::io_context& io, Database& db, LoginService& logins, LoginGuards& guards,
                  ServiceSettings settings);
    ~ServiceServer();

    // Binds address:port (0 = any free port) and starts accepting.
    std::error_code open(const std::string& address, int port, ConnectionLimits* limits);
    int port() const;
    void stop();

    // Whoever holds the halls' links tells them of silver changes; none = nobody is told.
    void setSilverNotifier(SilverNotifier* notifier);

    // ---- For the connections (loop thread) ----
    ServiceStore& store() { return store_; }
    LoginService& logins() { return logins_; }
    LoginGuards& guards() { return guards_; }
    // Guesses at the passwords checked after the service login (transfer, safe box, card, and
    // the login password again) are slowed per user: the session already names the user, and
    // a user's own requests never run side by side, so a shared client address (NAT) never
    // slows one user down for another's mistakes.
    LoginThrottle& secretThrottle() { return secretThrottle_; }
    const ServiceSettings& settings() const { return settings_; }
    std::string today() const;
    void joined(int32_t user, const std::shared_ptr<Connection>& connection);
    void left(int32_t user, const Connection* connection);
    // The wallet of `user` is now `silver`: 101 to each of the user's service connections
    // (`origin`, when given, answers `request` with it) and to the user's hall.
    void silverChanged(int32_t user, int64_t silver, Connection* origin = nullptr,
                       const net::Packet* request = nullptr);

  private:
    asio::io_context& io_;
    ServiceStore store_;
    LoginService& logins_;
    LoginGuards& guards_;
    ServiceSettings settings_;
    NoSilverNotifier noNotifier_;
    SilverNotifier* notifier_ = &noNotifier_;
    LoginThrottle secretThrottle_;
    std::multimap<int32_t, std::weak_ptr<Connection>> sessions_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace centre

#pragma once
// One service centre connection. It serves nothing until the service login (136) has named
// the user and proved the login password; after that every request must carry that user's
// number. Requests that move silver or change the account check their password (login,
// transfer or safe-box password, or the card's) on a worker, under the login throttle, and
// the connection reads nothing further until the request is answered.
#include <functional>
#include <optional>
#include <string>

#include "centre/core/connection_handler.h"
#include "centre/service/secret_check.h"
#include "centre/service/service_server.h"
#include "net/service/service_messages.h"

namespace centre {

class ServiceConnection : public ConnectionHandler {
  public:
    explicit ServiceConnection(ServiceServer& server) : server_(server) {}

    void onPacket(Connection& connection, const net::Packet& received) override;
    void onClosed(Connection& connection) override;

  private:
    using Work = SecretWork;
    using Done = SecretDone;
    // Runs `work` on a worker unless the throttle demands a wait for `key` (then, after the
    // wait, `done` gets a failed check without any work); reading is held meanwhile. The
    // service login counts under the login server's throttle, per account and client
    // address; later checks under the server's per-user one.
    enum class Guard { kLogin, kSecret };
    void guarded(Connection& connection, Guard guard, const std::string& key, Work work, Done done);
    // Runs `work` on a worker with reading held (making a hash, nothing to guess).
    void offLoop(Connection& connection, Work work, Done done);
    std::string secretKey(const char* kind) const;

    void handleLogin(Connection& c, const net::Packet& received);
    void handleSafeBoxQuery(Connection& c, const net::Packet& received);
    void handleTransferSetup(Connection& c, const net::Packet& received);
    void handleSafeBoxSetup(Connection& c, const net::Packet& received);
    void handleTransfer(Connection& c, const net::Packet& received);
    void handleSafeBoxMove(Connection& c, const net::Packet& received);
    void handleRecharge(Connection& c, const net::Packet& received);
    void handleMembership(Connection& c, const net::Packet& received);
    void handleProfile(Connection& c, const net::Packet& received);
    void handleStatistics(Connection& c, const net::Packet& received);
    void handleItems(Connection& c, const net::Packet& received);
    void handleReset(Connection& c, const net::Packet& received);

    ServiceServer& server_;
    std::optional<int32_t> user_;  // proved by the service login
    bool loginPending_ = false;
};

}  // namespace centre

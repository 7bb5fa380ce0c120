#pragma once
// One hall connection on the login port: the login, name-check and registration exchanges,
// then, once logged in, the online counts (138, 135) and the heartbeat (82).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "centre/core/connection_handler.h"
#include "centre/login/login_guards.h"
#include "centre/login/login_service.h"
#include "centre/login/online_counts.h"

namespace centre {

struct LoginPortSettings {
    int countPageEntries = kMaxCountPageEntries;
    std::string noticeLink;  // web address offered with the notice, or "NULL"
    std::string noticeText;  // UTF-8; "#" is a line break on the hall's side
};

class LoginConnection : public ConnectionHandler {
  public:
    using CountSource = std::function<std::vector<RoomCount>()>;

    LoginConnection(LoginService& service, LoginGuards& guards, CountSource counts,
                    const LoginPortSettings& settings);

    void onPacket(Connection& connection, const net::Packet& received) override;

  private:
    // Where a reply goes: the request's header values it must echo.
    struct ReplyTo {
        int32_t userNumber = 0;
        int32_t sequence = 0;
        uint8_t routeSlot = 0;
    };
    static ReplyTo ReplyToOf(const net::Packet& request);
    static void Answer(Connection& connection, const ReplyTo& to, net::Packet& message);

    void handleLogin(Connection& connection, const net::Packet& received);
    void checkPassword(Connection& connection, const ReplyTo& to, net::LoginRequest request,
                       LoginAttempt attempt);
    void loginChecked(Connection& connection, const ReplyTo& to, const net::LoginRequest& request,
                      const LoginAttempt& attempt, bool matches);
    void handleCheckName(Connection& connection, const net::Packet& received);
    void handleRegistration(Connection& connection, const net::Packet& received);
    void sendCounts(Connection& connection, const net::Packet& request);

    LoginService& service_;
    LoginGuards& guards_;
    CountSource counts_;
    const LoginPortSettings& settings_;
    std::optional<int32_t> user_;  // the account logged in on this connection
    bool noticeSent_ = false;
};

}  // namespace centre

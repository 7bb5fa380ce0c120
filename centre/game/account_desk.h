#pragma once
// The hall's account requests on a game link, for the user logged in there: the own silver
// (111), the points of a game and their exchange (115, 117), a transfer to another player
// (113), the personal information and password (103) and a recharge card (107). Passwords and
// cards are checked off the loop under the service server's per-user throttle; every move of
// silver is one transaction of the service store, followed by 101 to the asking dialog and to
// the user's other links. Loop thread only.
#include <cstdint>

#include "net/packet.h"

namespace centre {

class Connection;
class ServiceServer;

class AccountDesk {
  public:
    explicit AccountDesk(ServiceServer& service) : service_(service) {}

    static bool Handles(int32_t type);
    // `user` is the user the link logged in as; requests naming another user are ignored.
    void onPacket(Connection& connection, int32_t user, const net::Packet& received);

  private:
    void silver(Connection& c, int32_t user, const net::Packet& received);
    void points(Connection& c, int32_t user, const net::Packet& received, bool exchange);
    void transfer(Connection& c, int32_t user, const net::Packet& received);
    void profile(Connection& c, int32_t user, const net::Packet& received);
    void recharge(Connection& c, int32_t user, const net::Packet& received);
    // 101 on the request's route slot (the asking dialog), then to every other link.
    void silverChanged(Connection& c, const net::Packet& request, int32_t user, int64_t silver);

    ServiceServer& service_;
};

}  // namespace centre

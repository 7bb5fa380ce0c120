#pragma once
// The client addresses from which each account has logged in to the hall (accepted 86). A
// game-server login (136) carries no adapter addresses, so an account locked to its machines
// may log in to a game server only from an address its hall login came from. Loop thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace centre {

class HallLogins {
  public:
    // Addresses kept per account, the latest first.
    static constexpr size_t kAddressesPerAccount = 8;

    void accepted(int32_t number, const std::string& address);
    bool cameFrom(int32_t number, const std::string& address) const;

  private:
    std::map<int32_t, std::deque<std::string>> addresses_;
};

}  // namespace centre

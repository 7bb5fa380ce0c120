/*
 * Keeps each account's recent hall login addresses: accepted adds one as the newest, and cameFrom
 * checks whether an address is among them.
 */
#include "centre/login/hall_logins.h"

#include <algorithm>

namespace centre {

void HallLogins::accepted(int32_t number, const std::string& address) {
    auto& list = addresses_[number];
    // Removing the address first keeps each one listed once, so a repeat moves to the front
    // instead of using a second place.
    std::erase(list, address);
    list.push_front(address);
    if (list.size() > kAddressesPerAccount) list.pop_back();
}

bool HallLogins::cameFrom(int32_t number, const std::string& address) const {
    auto found = addresses_.find(number);
    return found != addresses_.end() &&
           std::find(found->second.begin(), found->second.end(), address) != found->second.end();
}

}  // namespace centre

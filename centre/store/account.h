#pragma once
// One player's account as the centre keeps it. Texts are UTF-8.
#include <cstdint>
#include <string>

#include "net/well_known_numbers.h"

namespace centre {

inline constexpr int32_t kFirstPlayerNumber = 100000;
// The virtual players' accounts (centre/virtual/); registration never hands these out.
inline constexpr int32_t kFirstVirtualNumber = 800000;
inline constexpr int32_t kLastVirtualNumber = 899999;
constexpr bool IsVirtualNumber(int32_t number) {
    return number >= kFirstVirtualNumber && number <= kLastVirtualNumber;
}
using net::IsStaffNumber;
using net::kFirstStaffNumber;
using net::kLastStaffNumber;

struct Account {
    int32_t number = 0;
    std::string name;
    std::string passwordHash;
    std::string nickname;
    int gender = 1;  // 1 male, 0 female
    int face = 1;
    int64_t silver = 0;
    int memberTier = 0;        // 0 none, 1 blue .. 4 purple
    std::string memberExpiry;  // "YYYY-MM-DD", empty when never a member
    std::string clan;
    std::string clanPost;
    std::string email;
    std::string telephone;
    std::string idCard;
    int32_t referrer = 0;
    int gamesPlayed = 0;
};

}  // namespace centre

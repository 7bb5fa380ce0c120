#pragma once
// The accounts the virtual players log in with. They live in their own number range, which
// registration skips, and their account names hold a '.', which registration refuses, so a
// real player can never be given or take one. Their password is a random text kept in the
// data file's settings, made on the first seeding.
#include <cstdint>
#include <string>
#include <vector>

#include "centre/store/account_store.h"

namespace centre::virt {

inline constexpr int kMaxVirtualAccounts = kLastVirtualNumber - kFirstVirtualNumber + 1;
// A virtual player is topped up to this much silver at each seeding, so losing games never
// keeps it out of the dearest room for long.
inline constexpr int64_t kVirtualSilver = 50000;

struct VirtualAccount {
    int32_t number = 0;
    std::string accountName;  // UTF-8 (ASCII)
    std::string nickname;     // UTF-8
    int gender = 1;
    int face = 1;
};

// Account i of the range: name "vp.000042", a plausible Chinese nickname, a face and gender.
// The same i always gives the same account.
VirtualAccount VirtualAccountAt(int index);

// Makes sure accounts 0 .. count-1 exist with the shared password and at least
// kVirtualSilver, creating what is missing; returns the password in clear. Loop thread (or
// before the loop runs). Throws on a data-file error.
std::string SeedVirtualAccounts(AccountStore& accounts, Database& db, int count);

}  // namespace centre::virt

#pragma once
// First-start content: the staff accounts and a handful of demo players (listed with their
// passwords in centre/README.md).
#include <string>
#include <vector>

#include "centre/config/centre_config.h"
#include "centre/store/account_store.h"

namespace centre {

struct DemoLogin {
    Account account;
    std::string password;
};

// The staff (700000..700010) and demo players, passwords in clear.
std::vector<DemoLogin> DemoLogins();

// Inserts DemoLogins() once per data file; later starts leave the accounts alone.
// Returns true when it seeded. Their passwords are published in the README, so they are
// hashed at the minimal cost: a stronger hash would only slow every first start.
bool SeedIfNew(AccountStore& store);

}  // namespace centre

#pragma once
// First-start content of the service server: the published recharge cards (listed in
// centre/README.md), some game statistics and items for the demo players.
#include <string>
#include <vector>

#include "centre/service/service_store.h"
#include "centre/store/account_store.h"

namespace centre {

std::vector<RechargeCard> DemoRechargeCards();

struct SeedGame {
    int32_t id = 0;
    std::string name;  // UTF-8
};

// Once per data file (marked in settings); only demo accounts that exist get statistics and
// items. Returns true when it seeded.
bool SeedServiceIfNew(ServiceStore& store, AccountStore& accounts,
                      const std::vector<SeedGame>& games);

}  // namespace centre

/*
 * Fills a new data file with demo service content. The demo recharge cards always go in, through
 * an insert that skips card numbers already present. Each demo account number from 100000 to
 * 100006 that exists gets statistics for up to the first three games, and the odd-numbered ones
 * also get items. The "service_seeded" setting is written only after all of that, so a run that
 * stops early seeds again on the next start; statistics and items are written as replacements, so
 * a second pass leaves the same rows.
 */
#include "centre/service/service_seed.h"

#include <cstdio>

namespace centre {

std::vector<RechargeCard> DemoRechargeCards() {
    static const char* const kPasswords[] = {"318652", "507214", "926483", "143097",
                                             "682530", "275918", "834061", "460725",
                                             "791346", "058279", "613804", "249571"};
    std::vector<RechargeCard> cards;
    for (int i = 0; i < 12; ++i) {
        char number[16];
        // Twelve card numbers: the fixed ten-digit prefix plus i + 1 as two digits, "01" to "12",
        // which fits the 16-byte buffer with room for the terminator.
        std::snprintf(number, sizeof number, "2026120000%02d", i + 1);
        // The first six cards hold 10000 silver and the last six 50000; every card starts unused.
        cards.push_back({number, kPasswords[i], i < 6 ? 10000 : 50000, false});
    }
    return cards;
}

bool SeedServiceIfNew(ServiceStore& store, AccountStore& accounts,
                      const std::vector<SeedGame>& games) {
    if (accounts.setting("service_seeded")) return false;
    for (const RechargeCard& card : DemoRechargeCards()) store.addCard(card);
    for (int32_t number = 100000; number <= 100006; ++number) {
        if (!accounts.findByNumber(number)) continue;
        int n = 0;
        for (const SeedGame& game : games) {
            // The post-increment compares the old count, so the loop stops on the fourth game
            // after n has taken the values 1, 2 and 3.
            if (n++ == 3) break;
            // For 100002 in its second game, n = 2 and k = 4, giving score 400, rating 1148 and
            // escapes 0.
            const int32_t k = number - 100000 + n;
            // lanzuan has enough points in the first game to exchange them for silver.
            const int32_t score = number == 100001 && n == 1 ? 12000 : 100 * k;
            store.setStatistics(number, {game.id, game.name, score, 1000 + 37 * k, k % 4});
        }
        // Only 100001, 100003 and 100005 get items: three of item 1 and one of item 2.
        if (number % 2 == 1) {
            store.giveItem(number, 1, 3);
            store.giveItem(number, 2, 1);
        }
    }
    accounts.setSetting("service_seeded", "1");
    return true;
}

}  // namespace centre

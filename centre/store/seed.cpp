/*
 * Builds the first-start account list and writes it into the account store once. Player turns one
 * row of arguments into an Account plus its clear password. DemoLogins lists the fixed players and
 * appends one staff login for each number from kFirstStaffNumber to kLastStaffNumber. SeedIfNew
 * hashes each password, inserts the accounts whose number and name are both free, then stores a
 * "seeded" setting so later calls return false without touching the store.
 */
#include "centre/store/seed.h"

#include <cstdio>

#include "centre/store/password_hash.h"

namespace centre {
namespace {

DemoLogin Player(int32_t number, const char* name, const char* password, const char* nickname,
                 int gender, int face, int64_t silver, int tier, const char* expiry,
                 const char* clan, const char* post, int games) {
    DemoLogin d;
    Account& a = d.account;
    a.number = number;
    a.name = name;
    a.nickname = nickname;
    a.gender = gender;
    a.face = face;
    a.silver = silver;
    a.memberTier = tier;
    a.memberExpiry = expiry;
    a.clan = clan;
    a.clanPost = post;
    a.email = std::string(name) + "@example.com";
    a.telephone = "02161234567";
    a.idCard = "310101199001011234";
    a.gamesPlayed = games;
    d.password = password;
    return d;
}

}  // namespace

std::vector<DemoLogin> DemoLogins() {
    std::vector<DemoLogin> logins = {
        Player(100000, "player0", "Play2026ok", "阿拉小弟", 1, 1, 5000, 0, "", "", "", 20),
        Player(100001, "lanzuan", "Blue2026ok", "蓝色海洋", 0, 2, 12000, 1, "2027-12-31", "逍遥阁",
               "成员", 35),
        Player(100002, "huangzuan", "Yellow2026ok", "金色阳光", 1, 3, 50000, 2, "2027-12-31", "",
               "", 48),
        Player(100003, "hongzuan", "Red2026ok", "红尘过客", 1, 4, 200000, 3, "2028-06-30", "逍遥阁",
               "帮主", 120),
        Player(100004, "zizuan", "Purple2026ok", "紫气东来", 0, 5, 1000000, 4, "2028-12-31",
               "天下会", "副帮主", 300),
        Player(100005, "xiaoming", "123456", "小明", 1, 6, 800, 0, "", "", "", 22),
        Player(100006, "小红", "Hong2026ok", "小红", 0, 7, 3000, 1, "2020-01-01", "", "", 25),
    };
    for (int32_t number = kFirstStaffNumber; number <= kLastStaffNumber; ++number) {
        char name[16], nickname[32];
        // Staff names count from zero relative to the first staff number, so kFirstStaffNumber
        // itself gives "staff00" and the next "staff01".
        std::snprintf(name, sizeof name, "staff%02d", number - kFirstStaffNumber);
        std::snprintf(nickname, sizeof nickname, "客服%02d", number - kFirstStaffNumber);
        logins.push_back(Player(number, name, "Staff2026ok", nickname, 1, 1, 0, 0, "", "", "", 20));
    }
    return logins;
}

bool SeedIfNew(AccountStore& store) {
    // The flag is checked before any hashing, so an already seeded store costs one setting lookup;
    // a present setting of any value counts.
    if (store.setting("seeded")) return false;
    for (DemoLogin& login : DemoLogins()) {
        login.account.passwordHash = HashPassword(login.password, PasswordCost::kMinimal);
        // An account is skipped when either its number or its login name is already used, so a
        // clash never overwrites an existing account, and the others still go in.
        if (!store.findByNumber(login.account.number) && !store.nameTaken(login.account.name))
            store.insertWithNumber(login.account);
    }
    // The flag is set even when some accounts were skipped, so skipped accounts are not retried on
    // later starts.
    store.setSetting("seeded", "1");
    return true;
}

}  // namespace centre

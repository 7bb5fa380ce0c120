// The data file: schema versioning, numbering, locks and the one-time seed.
#include <gtest/gtest.h>

#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/store/migrations.h"
#include "centre/store/password_hash.h"
#include "centre/store/seed.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

// Fills only a name, a matching nickname and a non-empty hash; these tests never log in with such
// accounts.
Account Named(const std::string& name) {
    Account a;
    a.name = name;
    a.nickname = name;
    a.passwordHash = "x";
    return a;
}

TEST(Store, NewFileGetsTheCurrentSchemaAndKeepsItsDataOnReopen) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "c.sqlite";
    {
        Database db(file);
        // A new file has run every migration, so its version equals their count.
        EXPECT_EQ(db.schemaVersion(), static_cast<int>(SchemaMigrations().size()));
        AccountStore store(db);
        EXPECT_EQ(store.createPlayer(Named("first")), 100000);
    }
    Database again(file);
    AccountStore store(again);
    ASSERT_TRUE(store.findByName("FIRST"));  // names match without regard to ASCII case
    EXPECT_EQ(store.findByName("FIRST")->number, 100000);
}

TEST(Store, FileFromANewerCentreIsRefused) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "c.sqlite";
    { Database(file).exec("PRAGMA user_version=999"); }
    EXPECT_THROW(Database{file}, std::runtime_error);
}

TEST(Store, PlayerNumbersSkipTheStaffRange) {
    centre_test::TempDir dir;
    Database db(dir.path() / "c.sqlite");
    AccountStore store(db);
    Account high = Named("high");
    high.number = 699999;
    store.insertWithNumber(high);
    Account staff = Named("staff");
    staff.number = 700000;
    store.insertWithNumber(staff);
    // With 700000 taken, the next player gets 700011 rather than 700001, so the numbers in between
    // are passed over.
    EXPECT_EQ(store.createPlayer(Named("next")), 700011);
    EXPECT_EQ(store.createPlayer(Named("after")), 700012);
    // NEXT matches next without regard to case, so the duplicate name throws.
    EXPECT_THROW(store.createPlayer(Named("NEXT")), std::runtime_error);
}

TEST(Store, MachineLockIsReplacedAndCleared) {
    centre_test::TempDir dir;
    Database db(dir.path() / "c.sqlite");
    AccountStore store(db);
    int32_t n = store.createPlayer(Named("locky"));
    store.setMachineLock(n, {"AAAAAAAAAAAA", "BBBBBBBBBBBB"});
    EXPECT_EQ(store.machineLock(n), (std::vector<std::string>{"AAAAAAAAAAAA", "BBBBBBBBBBBB"}));
    // Each call replaces the whole list, and an empty list clears it.
    store.setMachineLock(n, {"CCCCCCCCCCCC"});
    EXPECT_EQ(store.machineLock(n), std::vector<std::string>{"CCCCCCCCCCCC"});
    store.setMachineLock(n, {});
    EXPECT_TRUE(store.machineLock(n).empty());
}

TEST(Store, SeedRunsOnceWithStaffAndDemoPlayers) {
    centre_test::TempDir dir;
    Database db(dir.path() / "c.sqlite");
    AccountStore store(db);
    ASSERT_TRUE(SeedIfNew(store));
    const int64_t seeded = store.count();
    // The second call finds the data already there, returns false and adds nothing.
    EXPECT_FALSE(SeedIfNew(store));
    EXPECT_EQ(store.count(), seeded);
    for (int32_t n = kFirstStaffNumber; n <= kLastStaffNumber; ++n)
        EXPECT_TRUE(store.findByNumber(n)) << n;
    // memberTier indexes this array, so all five tiers, 0 to 4, must appear among the demo logins.
    bool tierSeen[5] = {};
    for (const DemoLogin& demo : DemoLogins()) {
        auto account = store.findByNumber(demo.account.number);
        ASSERT_TRUE(account) << demo.account.name;
        EXPECT_TRUE(VerifyPassword(demo.password, account->passwordHash)) << demo.account.name;
        EXPECT_GE(account->gamesPlayed, 20);
        tierSeen[account->memberTier] = true;
    }
    for (bool seen : tierSeen) EXPECT_TRUE(seen);
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    // Both cost settings must give hashes that accept only the exact password. A change of case or
    // an empty password fails.
    for (PasswordCost cost : {PasswordCost::kMinimal, PasswordCost::kInteractive}) {
        std::string hash = HashPassword("Secret2026", cost);
        EXPECT_TRUE(VerifyPassword("Secret2026", hash));
        EXPECT_FALSE(VerifyPassword("secret2026", hash));
        EXPECT_FALSE(VerifyPassword("", hash));
    }
    // An empty or malformed hash accepts no password.
    EXPECT_FALSE(VerifyPassword("x", ""));
    EXPECT_FALSE(VerifyPassword("x", "not a hash"));
}

}  // namespace
}  // namespace centre

/*
 * Reads and writes the accounts, machine_locks and settings tables through the shared Database.
 * Every lookup goes through one private query builder that selects the mapped columns and turns
 * the first row into an Account. Every account is written by one private insert, which
 * createPlayer wraps in a transaction that picks the number first. Replacing a machine lock also
 * runs as one transaction, so a reader sees either the old list or the new one.
 */
#include "centre/store/account_store.h"

namespace centre {
namespace {

// This order is both the column index ReadAccount reads and the parameter order insert binds: ?1
// is number and ?16 is games_played. Adding a column means changing all three together.
constexpr std::string_view kColumns =
    "number, name, password_hash, nickname, gender, face, silver, member_tier, member_expiry, "
    "clan, clan_post, email, telephone, id_card, referrer, games_played";

Account ReadAccount(const Statement& st) {
    Account a;
    a.number = static_cast<int32_t>(st.integer(0));
    a.name = st.text(1);
    a.passwordHash = st.text(2);
    a.nickname = st.text(3);
    a.gender = static_cast<int>(st.integer(4));
    a.face = static_cast<int>(st.integer(5));
    a.silver = st.integer(6);
    a.memberTier = static_cast<int>(st.integer(7));
    a.memberExpiry = st.text(8);
    a.clan = st.text(9);
    a.clanPost = st.text(10);
    a.email = st.text(11);
    a.telephone = st.text(12);
    a.idCard = st.text(13);
    a.referrer = static_cast<int32_t>(st.integer(14));
    a.gamesPlayed = static_cast<int>(st.integer(15));
    return a;
}

}  // namespace

// Only the condition text is spliced into the SQL; values go in through the binder as parameters.
// Only the first row is read, and for the unique name and number columns it is the only row. Name
// matches ignore ASCII case because the column is declared COLLATE NOCASE.
std::optional<Account> AccountStore::findWhere(std::string_view condition, auto&& binder) {
    Statement st = db_.prepare("SELECT " + std::string(kColumns) + " FROM accounts WHERE " +
                               std::string(condition));
    binder(st);
    if (!st.step()) return std::nullopt;
    return ReadAccount(st);
}

std::optional<Account> AccountStore::findByName(std::string_view name) {
    return findWhere("name = ?1", [&](Statement& st) { st.bind(1, name); });
}

std::optional<Account> AccountStore::findByNumber(int32_t number) {
    return findWhere("number = ?1", [&](Statement& st) { st.bind(1, int64_t{number}); });
}

bool AccountStore::nameTaken(std::string_view name) { return findByName(name).has_value(); }

int64_t AccountStore::count() {
    Statement st = db_.prepare("SELECT COUNT(*) FROM accounts");
    // COUNT(*) always yields one row, so the 0 is only a fallback.
    return st.step() ? st.integer(0) : 0;
}

void AccountStore::insert(const Account& a) {
    Statement st = db_.prepare("INSERT INTO accounts (" + std::string(kColumns) +
                               ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    st.bind(1, int64_t{a.number}).bind(2, a.name).bind(3, a.passwordHash).bind(4, a.nickname);
    st.bind(5, int64_t{a.gender}).bind(6, int64_t{a.face}).bind(7, a.silver);
    st.bind(8, int64_t{a.memberTier}).bind(9, a.memberExpiry).bind(10, a.clan);
    st.bind(11, a.clanPost).bind(12, a.email).bind(13, a.telephone).bind(14, a.idCard);
    st.bind(15, int64_t{a.referrer}).bind(16, int64_t{a.gamesPlayed});
    st.run();
}

int32_t AccountStore::createPlayer(const Account& account) {
    Account a = account;
    // Staff and virtual numbers are left out of MAX, so accounts seeded there never push player
    // numbers forward, and an empty table gives 100000. Example: if the highest counted number is
    // 799999, the query gives 800000, which lies in the virtual range, so the account gets 900000.
    // BEGIN IMMEDIATE holds the write lock from the query to the insert. A taken name makes the
    // insert throw, which rolls both back.
    db_.transaction([&] {
        Statement st = db_.prepare(
            "SELECT COALESCE(MAX(number) + 1, ?1) FROM accounts WHERE number >= ?1 AND "
            "(number < ?2 OR number > ?3) AND (number < ?4 OR number > ?5)");
        st.bind(1, int64_t{kFirstPlayerNumber});
        st.bind(2, int64_t{kFirstStaffNumber}).bind(3, int64_t{kLastStaffNumber});
        st.bind(4, int64_t{kFirstVirtualNumber}).bind(5, int64_t{kLastVirtualNumber});
        st.step();
        int64_t next = st.integer(0);
        if (IsStaffNumber(static_cast<int32_t>(next))) next = kLastStaffNumber + 1;
        if (IsVirtualNumber(static_cast<int32_t>(next))) next = kLastVirtualNumber + 1;
        a.number = static_cast<int32_t>(next);
        insert(a);
    });
    return a.number;
}

void AccountStore::insertWithNumber(const Account& account) { insert(account); }

std::vector<std::string> AccountStore::machineLock(int32_t number) {
    Statement st =
        db_.prepare("SELECT address FROM machine_locks WHERE number = ?1 ORDER BY address");
    st.bind(1, int64_t{number});
    std::vector<std::string> addresses;
    while (st.step()) addresses.push_back(st.text(0));
    return addresses;
}

void AccountStore::setMachineLock(int32_t number, const std::vector<std::string>& addresses) {
    db_.transaction([&] {
        // Clearing first and inserting again makes the call a full replacement. OR IGNORE drops an
        // address listed twice instead of failing on the (number, address) key.
        Statement clear = db_.prepare("DELETE FROM machine_locks WHERE number = ?1");
        clear.bind(1, int64_t{number}).run();
        for (const auto& address : addresses) {
            Statement add = db_.prepare(
                "INSERT OR IGNORE INTO machine_locks (number, address) VALUES (?1, ?2)");
            add.bind(1, int64_t{number}).bind(2, address).run();
        }
    });
}

std::optional<std::string> AccountStore::setting(std::string_view key) {
    Statement st = db_.prepare("SELECT value FROM settings WHERE key = ?1");
    st.bind(1, key);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

void AccountStore::setSetting(std::string_view key, std::string_view value) {
    Statement st = db_.prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    st.bind(1, key).bind(2, value).run();
}

}  // namespace centre

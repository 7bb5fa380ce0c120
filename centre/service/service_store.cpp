/*
 * Turns the service requests into SQL on the centre database. Each method that moves silver runs
 * inside db_.transaction and first reads the account with bank(). When a check fails it returns
 * from the lambda early, leaving MoveOutcome::done false and reporting whatever balances it had
 * already read. Each wallet change is matched by an opposite addHouse entry or by a change to
 * another account, and is recorded through log(). Reads such as statistics, items and cards are
 * single queries outside any transaction.
 */
#include "centre/service/service_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "net/service/service_messages.h"

namespace centre {
namespace {

// These UTF-8 texts are the only refusals set, and transfer is the only method that sets them:
// missing account, short wallet, and sending to oneself.
constexpr const char* kNoSuchAccount = "银子转入的用户不存在，请检查后重新输入！";
constexpr const char* kNotEnoughSilver = "您的银子不够，转帐未成功！";
constexpr const char* kToSelf = "不能给自己转帐！";

}  // namespace

std::string AddMonths(const std::string& date, int months) {
    int y = 0, m = 0, d = 0;
    // A date that does not parse as three numbers comes back unchanged.
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return date;
    using namespace std::chrono;
    // Negative months subtract, and chrono carries the months into the year.
    year_month ym = year{y} / month{static_cast<unsigned>(m)} + std::chrono::months{months};
    const unsigned last = static_cast<unsigned>((ym / std::chrono::last).day());
    // A day past the new month's end is clamped to its last day, so a 31st plus one month into a
    // 30-day month gives the 30th. A day below 1 becomes 1.
    const unsigned day = std::min(static_cast<unsigned>(std::max(d, 1)), last);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ym.year()),
                  static_cast<unsigned>(ym.month()), day);
    return text;
}

std::optional<BankState> ServiceStore::bank(int32_t number) {
    Statement st = db_.prepare(
        "SELECT silver, transfer_open, transfer_hash, safe_box_hash, safe_box_silver, "
        "member_tier, member_expiry FROM accounts WHERE number = ?1");
    st.bind(1, int64_t{number});
    // No row means the account does not exist, and every money method treats that as a failure.
    if (!st.step()) return std::nullopt;
    BankState b;
    b.silver = st.integer(0);
    b.transferOpen = st.integer(1) != 0;
    b.transferHash = st.text(2);
    b.safeBoxHash = st.text(3);
    b.safeBoxSilver = st.integer(4);
    b.memberTier = static_cast<int>(st.integer(5));
    b.memberExpiry = st.text(6);
    return b;
}

std::optional<int32_t> ServiceStore::findReceiver(const std::string& utf8Text, bool byNumber) {
    Statement st = db_.prepare(byNumber ? "SELECT number FROM accounts WHERE number = ?1"
                                        : "SELECT number FROM accounts WHERE name = ?1");
    if (byNumber) {
        // At most nine digits keeps the value below 1000000000, so stoll cannot throw and the
        // int32 cast cannot overflow. Empty text or any non-digit finds no one without touching
        // the database.
        if (utf8Text.empty() || utf8Text.size() > 9 ||
            !std::all_of(utf8Text.begin(), utf8Text.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        st.bind(1, static_cast<int64_t>(std::stoll(utf8Text)));
    } else {
        st.bind(1, utf8Text);
    }
    if (!st.step()) return std::nullopt;
    return static_cast<int32_t>(st.integer(0));
}

void ServiceStore::setTransferPassword(int32_t number, const std::string& hash) {
    db_.prepare("UPDATE accounts SET transfer_hash = ?2 WHERE number = ?1")
        .bind(1, int64_t{number})
        .bind(2, hash)
        .run();
}

void ServiceStore::setTransferOpen(int32_t number, bool open) {
    db_.prepare("UPDATE accounts SET transfer_open = ?2 WHERE number = ?1")
        .bind(1, int64_t{number})
        .bind(2, int64_t{open ? 1 : 0})
        .run();
}

bool ServiceStore::activateSafeBox(int32_t number, const std::string& hash) {
    bool done = false;
    // The check and the write share one transaction, so of two activations only the first sets the
    // password. A missing account also returns false.
    db_.transaction([&] {
        auto b = bank(number);
        if (!b || !b->safeBoxHash.empty()) return;
        setSafeBoxPassword(number, hash);
        done = true;
    });
    return done;
}

void ServiceStore::setSafeBoxPassword(int32_t number, const std::string& hash) {
    db_.prepare("UPDATE accounts SET safe_box_hash = ?2 WHERE number = ?1")
        .bind(1, int64_t{number})
        .bind(2, hash)
        .run();
}

void ServiceStore::setProfile(int32_t number, int gender, int face,
                              const std::string* newPasswordHash) {
    // Gender, face and the optional new login password change together or not at all. A null hash
    // leaves the password as it is.
    db_.transaction([&] {
        db_.prepare("UPDATE accounts SET gender = ?2, face = ?3 WHERE number = ?1")
            .bind(1, int64_t{number})
            .bind(2, int64_t{gender})
            .bind(3, int64_t{face})
            .run();
        if (newPasswordHash)
            db_.prepare("UPDATE accounts SET password_hash = ?2 WHERE number = ?1")
                .bind(1, int64_t{number})
                .bind(2, *newPasswordHash)
                .run();
    });
}

int64_t ServiceStore::wallet(int32_t number) {
    Statement st = db_.prepare("SELECT silver FROM accounts WHERE number = ?1");
    st.bind(1, int64_t{number});
    // A missing account reads as 0.
    return st.step() ? st.integer(0) : 0;
}

void ServiceStore::addHouse(const char* kind, int64_t silver) {
    // A kind seen for the first time gets its row here, so new kinds need no migration.
    db_.prepare("INSERT INTO house_silver (kind, silver) VALUES (?1, ?2) "
                "ON CONFLICT (kind) DO UPDATE SET silver = silver + ?2")
        .bind(1, kind)
        .bind(2, silver)
        .run();
}

void ServiceStore::log(const char* kind, int32_t number, int32_t other, int64_t amount,
                       int64_t fee) {
    // What "other" holds depends on kind: the receiver for a transfer, the tier for a membership,
    // the game for a reset or an exchange. It is 0 where there is none.
    db_.prepare("INSERT INTO money_log (kind, number, other, amount, fee) VALUES (?1,?2,?3,?4,?5)")
        .bind(1, kind)
        .bind(2, int64_t{number})
        .bind(3, int64_t{other})
        .bind(4, amount)
        .bind(5, fee)
        .run();
}

MoveOutcome ServiceStore::transfer(int32_t from, int32_t to, int64_t amount) {
    MoveOutcome out;
    // Sending to oneself is refused before any database work, with no balances filled in.
    if (from == to) {
        out.refusal = kToSelf;
        return out;
    }
    const int64_t fee = net::service::TransferFee(amount);
    db_.transaction([&] {
        const auto sender = bank(from);
        if (!sender || !bank(to)) {
            out.refusal = kNoSuchAccount;
            return;
        }
        // The wallet is recorded before the balance check, so a refusal still reports the sender's
        // current silver.
        out.silver = sender->silver;
        if (sender->silver < amount + fee) {
            out.refusal = kNotEnoughSilver;
            // The largest a with a + fee(a) <= silver.
            int64_t a = sender->silver * 100 / (100 + net::service::kTransferFeePercent);
            while (a > 0 && a + net::service::TransferFee(a) > sender->silver) --a;
            while (a + 1 + net::service::TransferFee(a + 1) <= sender->silver) ++a;
            // largest stays -1 for every other outcome.
            out.largest = a;
            return;
        }
        // The sender loses amount + fee, the receiver gains amount and the house gains fee, so the
        // total is unchanged.
        db_.prepare("UPDATE accounts SET silver = silver - ?2 WHERE number = ?1")
            .bind(1, int64_t{from})
            .bind(2, amount + fee)
            .run();
        db_.prepare("UPDATE accounts SET silver = silver + ?2 WHERE number = ?1")
            .bind(1, int64_t{to})
            .bind(2, amount)
            .run();
        addHouse("transfer_fees", fee);
        log("transfer", from, to, amount, fee);
        out.done = true;
        // Both wallets are read again after the updates rather than worked out from the values
        // read earlier.
        out.silver = wallet(from);
        out.otherSilver = wallet(to);
    });
    return out;
}

MoveOutcome ServiceStore::moveSafeBox(int32_t number, int64_t amount, bool deposit) {
    MoveOutcome out;
    db_.transaction([&] {
        const auto b = bank(number);
        // A missing account or an inactive safe box leaves every field at 0.
        if (!b || b->safeBoxHash.empty()) return;
        out.silver = b->silver;
        out.safeBox = b->safeBoxSilver;
        // When the source side is short, the current balances are reported and nothing moves.
        if ((deposit ? b->silver : b->safeBoxSilver) < amount) return;
        const int64_t delta = deposit ? amount : -amount;
        // One statement serves both directions through the signed delta. Depositing 300 from a
        // wallet of 1000 into a box of 50 gives 700 and 350; withdrawing 20 makes delta -20, which
        // raises the wallet by 20.
        db_.prepare(
               "UPDATE accounts SET silver = silver - ?2, safe_box_silver = safe_box_silver + ?2 "
               "WHERE number = ?1")
            .bind(1, int64_t{number})
            .bind(2, delta)
            .run();
        log(deposit ? "deposit" : "withdrawal", number, 0, amount, 0);
        out.done = true;
        // The new balances are worked out from the values read inside the transaction, not read
        // again.
        out.silver = b->silver - delta;
        out.safeBox = b->safeBoxSilver + delta;
    });
    return out;
}

std::optional<RechargeCard> ServiceStore::card(const std::string& cardNumber) {
    Statement st = db_.prepare(
        "SELECT card_number, password, silver, used_by IS NOT NULL FROM recharge_cards "
        "WHERE card_number = ?1");
    st.bind(1, cardNumber);
    if (!st.step()) return std::nullopt;
    // A card counts as used once used_by is set.
    return RechargeCard{st.text(0), st.text(1), st.integer(2), st.integer(3) != 0};
}

MoveOutcome ServiceStore::redeemCard(const std::string& cardNumber, int32_t credited) {
    MoveOutcome out;
    db_.transaction([&] {
        const auto c = card(cardNumber);
        // An unknown card, a used card or a missing account ends it with done false and an empty
        // refusal.
        if (!c || c->used || !bank(credited)) return;
        // The used_by IS NULL condition guards the card again within the same statement.
        db_.prepare(
               "UPDATE recharge_cards SET used_by = ?2, used_at = datetime('now') "
               "WHERE card_number = ?1 AND used_by IS NULL")
            .bind(1, cardNumber)
            .bind(2, int64_t{credited})
            .run();
        db_.prepare("UPDATE accounts SET silver = silver + ?2 WHERE number = ?1")
            .bind(1, int64_t{credited})
            .bind(2, c->silver)
            .run();
        // The house goes down by the card's silver as the wallet goes up by it, so totalSilver
        // stays the same.
        addHouse("recharge_cards", -c->silver);
        log("recharge", credited, 0, c->silver, 0);
        out.done = true;
        // The new wallet is reported in otherSilver; silver stays 0.
        out.otherSilver = wallet(credited);
    });
    return out;
}

MoveOutcome ServiceStore::buyMembership(int32_t number, int32_t tier, int32_t months,
                                        bool autoRenew, const std::string& today,
                                        std::string* newExpiry) {
    MoveOutcome out;
    const int64_t price = int64_t{net::service::MonthlyPrice(tier)} * months;
    // A price that is zero or below ends it before anything is read, with done false.
    if (price <= 0) return out;
    db_.transaction([&] {
        const auto b = bank(number);
        if (!b) return;
        out.silver = b->silver;
        if (b->silver < price) return;
        // A renewal runs on from the current expiry; a new or higher tier starts today,
        // or from the current expiry when that is later.
        const bool inForce = b->memberTier > 0 && b->memberExpiry >= today;
        const std::string from = inForce ? b->memberExpiry : today;
        const std::string expiry = AddMonths(from, months);
        db_.prepare(
               "UPDATE accounts SET silver = silver - ?2, member_tier = ?3, member_expiry = ?4, "
               "member_auto_renew = ?5 WHERE number = ?1")
            .bind(1, int64_t{number})
            .bind(2, price)
            .bind(3, int64_t{tier})
            .bind(4, expiry)
            .bind(5, int64_t{autoRenew ? 1 : 0})
            .run();
        addHouse("memberships", price);
        log("membership", number, tier, price, 0);
        out.done = true;
        out.silver = b->silver - price;
        if (newExpiry) *newExpiry = expiry;
    });
    return out;
}

MoveOutcome ServiceStore::resetStatistic(int32_t number, int32_t game, int32_t kind,
                                         int64_t price) {
    MoveOutcome out;
    // The column name can only be one of these three literals, so the text joined into the SQL
    // below is fixed. An unknown kind returns with done false.
    const char* column = kind == net::service::kResetScore     ? "score"
                         : kind == net::service::kResetRating  ? "rating"
                         : kind == net::service::kResetEscapes ? "escapes"
                                                               : nullptr;
    if (!column) return out;
    db_.transaction([&] {
        const auto b = bank(number);
        if (!b) return;
        out.silver = b->silver;
        Statement has =
            db_.prepare("SELECT 1 FROM game_statistics WHERE number = ?1 AND game = ?2");
        has.bind(1, int64_t{number}).bind(2, int64_t{game});
        // Without a statistics row for this game, or without enough silver, nothing changes and
        // only the current wallet is reported.
        if (!has.step() || b->silver < price) return;
        db_.prepare(std::string("UPDATE game_statistics SET ") + column +
                    " = 0 WHERE number = ?1 AND game = ?2")
            .bind(1, int64_t{number})
            .bind(2, int64_t{game})
            .run();
        // A free reset changes neither the wallet nor the house and writes no log row.
        if (price > 0) {
            db_.prepare("UPDATE accounts SET silver = silver - ?2 WHERE number = ?1")
                .bind(1, int64_t{number})
                .bind(2, price)
                .run();
            addHouse("resets", price);
            log("reset", number, game, price, 0);
        }
        out.done = true;
        out.silver = b->silver - price;
    });
    return out;
}

int32_t ServiceStore::points(int32_t number, int32_t game) {
    Statement q = db_.prepare("SELECT score FROM game_statistics WHERE number = ?1 AND game = ?2");
    q.bind(1, int64_t{number}).bind(2, int64_t{game});
    return q.step() ? int32_t(q.integer(0)) : 0;
}

MoveOutcome ServiceStore::exchangePoints(int32_t number, int32_t game, int32_t minimum) {
    MoveOutcome out;
    db_.transaction([&] {
        const auto b = bank(number);
        if (!b) return;
        out.silver = b->silver;
        const int64_t total = points(number, game);
        // No points, or fewer than the minimum, leave everything as it was.
        if (total < minimum || total <= 0) return;
        // The fee comes off the amount paid out, and the fee is not paid to anyone. The house pays
        // only the net amount, so the silver total stays balanced while the points simply
        // disappear.
        const int64_t paid = total - net::service::TransferFee(total);
        db_.prepare("UPDATE game_statistics SET score = 0 WHERE number = ?1 AND game = ?2")
            .bind(1, int64_t{number})
            .bind(2, int64_t{game})
            .run();
        db_.prepare("UPDATE accounts SET silver = silver + ?2 WHERE number = ?1")
            .bind(1, int64_t{number})
            .bind(2, paid)
            .run();
        addHouse("points_exchanges", -paid);
        // The log row keeps the net payout as the amount and the withheld part as the fee.
        log("points", number, game, paid, total - paid);
        out.done = true;
        out.silver = wallet(number);
    });
    return out;
}

std::vector<GameStatistics> ServiceStore::statistics(int32_t number) {
    Statement st = db_.prepare(
        "SELECT game, name, score, rating, escapes FROM game_statistics WHERE number = ?1 "
        "ORDER BY game");
    st.bind(1, int64_t{number});
    std::vector<GameStatistics> rows;
    while (st.step())
        rows.push_back({static_cast<int32_t>(st.integer(0)), st.text(1),
                        static_cast<int32_t>(st.integer(2)), static_cast<int32_t>(st.integer(3)),
                        static_cast<int32_t>(st.integer(4))});
    return rows;
}

std::vector<ShopItemRow> ServiceStore::shopItems() {
    Statement st = db_.prepare("SELECT item, name, use, price FROM shop_items ORDER BY item");
    std::vector<ShopItemRow> rows;
    while (st.step())
        rows.push_back({static_cast<int32_t>(st.integer(0)), st.text(1), st.text(2),
                        static_cast<int32_t>(st.integer(3))});
    return rows;
}

std::vector<OwnItemRow> ServiceStore::ownItems(int32_t number) {
    // Only positive counts are listed. The inner join leaves out any owned item that has no row in
    // shop_items.
    Statement st = db_.prepare(
        "SELECT s.name, o.count FROM own_items o JOIN shop_items s ON s.item = o.item "
        "WHERE o.number = ?1 AND o.count > 0 ORDER BY o.item");
    st.bind(1, int64_t{number});
    std::vector<OwnItemRow> rows;
    while (st.step()) rows.push_back({st.text(0), static_cast<int32_t>(st.integer(1))});
    return rows;
}

void ServiceStore::addCard(const RechargeCard& c) {
    db_.prepare(
           "INSERT OR IGNORE INTO recharge_cards (card_number, password, silver) "
           "VALUES (?1, ?2, ?3)")
        .bind(1, c.number)
        .bind(2, c.password)
        .bind(3, c.silver)
        .run();
}

void ServiceStore::setStatistics(int32_t number, const GameStatistics& r) {
    db_.prepare(
           "INSERT OR REPLACE INTO game_statistics (number, game, name, score, rating, escapes) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, int64_t{number})
        .bind(2, int64_t{r.game})
        .bind(3, r.name)
        .bind(4, int64_t{r.score})
        .bind(5, int64_t{r.rating})
        .bind(6, int64_t{r.escapes})
        .run();
}

void ServiceStore::giveItem(int32_t number, int32_t item, int32_t count) {
    // This sets the count rather than adding to it.
    db_.prepare("INSERT OR REPLACE INTO own_items (number, item, count) VALUES (?1, ?2, ?3)")
        .bind(1, int64_t{number})
        .bind(2, int64_t{item})
        .bind(3, int64_t{count})
        .run();
}

int64_t ServiceStore::totalSilver() {
    Statement st = db_.prepare(
        "SELECT (SELECT COALESCE(SUM(silver + safe_box_silver), 0) FROM accounts) + "
        "(SELECT COALESCE(SUM(silver), 0) FROM house_silver)");
    return st.step() ? st.integer(0) : 0;
}

int64_t ServiceStore::houseSilver(const std::string& kind) {
    Statement st = db_.prepare("SELECT silver FROM house_silver WHERE kind = ?1");
    st.bind(1, kind);
    // A kind that has no row yet reads as 0.
    return st.step() ? st.integer(0) : 0;
}

}  // namespace centre

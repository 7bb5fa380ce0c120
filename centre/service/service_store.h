#pragma once
// The service server's reads and writes of the centre's database: the bank (wallet, safe box,
// transfer function), recharge cards, memberships, game statistics and items. Every move of
// silver is one transaction that re-checks the balances inside it, so concurrent requests can
// never overdraw, and it is logged in money_log; what the centre takes in goes to
// house_silver, keeping wallets + safe boxes + house_silver constant. Loop thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "centre/store/database.h"

namespace centre {

struct BankState {
    int64_t silver = 0;
    bool transferOpen = false;
    std::string transferHash;  // empty: never set
    std::string safeBoxHash;   // empty: safe box not active
    int64_t safeBoxSilver = 0;
    int memberTier = 0;
    std::string memberExpiry;
};

// The result of one money move: whether it happened, the new balances, and for a refusal the
// reason as a UTF-8 text (or empty where the reply carries only a code).
struct MoveOutcome {
    bool done = false;
    std::string refusal;
    int64_t silver = 0;       // the requesting user's wallet afterwards
    int64_t otherSilver = 0;  // the other account's wallet afterwards (transfer, recharge)
    int64_t safeBox = 0;      // the safe box afterwards
    int64_t largest = -1;     // for a transfer refused for want of silver: the largest possible
};

struct RechargeCard {
    std::string number;
    std::string password;
    int64_t silver = 0;
    bool used = false;
};

struct GameStatistics {
    int32_t game = 0;
    std::string name;  // UTF-8
    int32_t score = 0, rating = 0, escapes = 0;
};

struct ShopItemRow {
    int32_t item = 0;
    std::string name, use;  // UTF-8
    int32_t price = 0;
};

struct OwnItemRow {
    std::string name;  // UTF-8
    int32_t count = 0;
};

class ServiceStore {
  public:
    explicit ServiceStore(Database& db) : db_(db) {}

    std::optional<BankState> bank(int32_t number);
    // The account a transfer names: by user number, or by name (ASCII case ignored).
    std::optional<int32_t> findReceiver(const std::string& utf8Text, bool byNumber);

    void setTransferPassword(int32_t number, const std::string& hash);
    void setTransferOpen(int32_t number, bool open);
    // False when the safe box is active already (its password is changed, not set again).
    bool activateSafeBox(int32_t number, const std::string& hash);
    void setSafeBoxPassword(int32_t number, const std::string& hash);
    void setProfile(int32_t number, int gender, int face, const std::string* newPasswordHash);

    // amount > 0; the sender pays amount + fee, the receiver gets amount.
    MoveOutcome transfer(int32_t from, int32_t to, int64_t amount);
    // amount > 0; deposit moves wallet -> safe box, else safe box -> wallet.
    MoveOutcome moveSafeBox(int32_t number, int64_t amount, bool deposit);
    std::optional<RechargeCard> card(const std::string& cardNumber);
    // Credits the card's silver to `credited` and marks it used, unless it is used already.
    MoveOutcome redeemCard(const std::string& cardNumber, int32_t credited);
    // Pays price x months and sets the tier and expiry. today: "YYYY-MM-DD".
    MoveOutcome buyMembership(int32_t number, int32_t tier, int32_t months, bool autoRenew,
                              const std::string& today, std::string* newExpiry);
    // Sets one statistic of a game to 0 for `price` silver (0 = free).
    MoveOutcome resetStatistic(int32_t number, int32_t game, int32_t kind, int64_t price);

    std::vector<GameStatistics> statistics(int32_t number);
    // The points (score) of one game; 0 when the user has none there.
    int32_t points(int32_t number, int32_t game);
    // Turns all points of the game into silver when there are at least `minimum`: the house
    // pays out the points less the transfer fee's tenth, the score goes to 0. One transaction.
    MoveOutcome exchangePoints(int32_t number, int32_t game, int32_t minimum);
    std::vector<ShopItemRow> shopItems();
    std::vector<OwnItemRow> ownItems(int32_t number);

    // Seeding and checks.
    void addCard(const RechargeCard& card);
    void setStatistics(int32_t number, const GameStatistics& row);
    void giveItem(int32_t number, int32_t item, int32_t count);
    // Wallets + safe boxes + house_silver: constant under every move.
    int64_t totalSilver();
    int64_t houseSilver(const std::string& kind);

  private:
    int64_t wallet(int32_t number);
    void addHouse(const char* kind, int64_t silver);
    void log(const char* kind, int32_t number, int32_t other, int64_t amount, int64_t fee);

    Database& db_;
};

// "YYYY-MM-DD" plus whole months (the day is kept, or the month's last day when shorter).
std::string AddMonths(const std::string& date, int months);

}  // namespace centre

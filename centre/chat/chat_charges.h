#pragma once
// What the paid chat lines cost: a loudspeaker line takes one loudspeaker item when the user
// has one, else 2,000 silver; a blessing takes one blessing card, else 5,000 silver. Each
// charge is one transaction that re-checks the balance inside it, logs the move in money_log
// and credits the silver to house_silver (kind "chat"), so wallets + safe boxes + house_silver
// stay constant. Loop thread only.
#include <cstdint>

namespace centre {

class Database;

// Item numbers of the shop (see the shop_items seed).
inline constexpr int32_t kLoudspeakerItem = 1;
inline constexpr int32_t kBlessingCardItem = 2;

struct ChatCharge {
    bool paid = false;
    bool usedItem = false;  // paid with an item: the wallet is unchanged
    int64_t silver = 0;     // the wallet afterwards (or as it stands, when refused)
};

class ChatCharges {
  public:
    explicit ChatCharges(Database& db) : db_(db) {}

    // `kind` names the move in money_log ("loudspeaker", "blessing").
    ChatCharge charge(int32_t user, int32_t item, int64_t price, const char* kind);

  private:
    Database& db_;
};

}  // namespace centre

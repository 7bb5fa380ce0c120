#pragma once
// What the rooms keep per account: the table settings, the friend and black lists, and the
// figures of each game (wins, losses, draws, escapes, score, rating points) beside the
// silver that games move. Loop thread only, like the database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "centre/store/database.h"

namespace centre {

// Texts UTF-8, as every stored text.
struct StoredTableSettings {
    std::string bossKey;
    std::string password;
    int32_t invitations = 0;       // 0 all, 1 friends only, 2 none
    int32_t allowSameAddress = 1;  // may share a table with users of the own address
    int32_t allowBlackListed = 1;  // may share a table with users of the own black list
    int32_t friendsLimited = 0;    // 1: friends are held to the address rule too
    bool operator==(const StoredTableSettings&) const = default;
};

enum class UserListKind : int32_t { kFriends = 1, kBlack = 2 };
// A list holds at most this many users; a further addition is refused.
inline constexpr size_t kMaxListedUsers = 100;

struct GameFigures {
    int32_t wins = 0, losses = 0, draws = 0, escapes = 0;
    int32_t score = 0;   // 积分
    int32_t rating = 0;  // 等级分
    bool operator==(const GameFigures&) const = default;
};

enum class SeatOutcome { kWin, kLoss, kDraw };

// One player's share of a finished game, as the game decided it.
struct PlayerResult {
    int32_t user = 0;
    int64_t silverDelta = 0;
    SeatOutcome outcome = SeatOutcome::kDraw;
    bool escaped = false;  // left the table during the game
};

// What a player holds after the game was booked.
struct BookedResult {
    int32_t user = 0;
    int64_t silver = 0;
    int64_t silverMoved = 0;  // what was actually paid or won
    GameFigures figures;
};

// Figure changes per game, by outcome.
inline constexpr int32_t kScoreForWin = 2, kScoreForLoss = -1, kScoreForEscape = -2;
inline constexpr int32_t kRatingForWin = 10, kRatingForLoss = -10;

class RoomStore {
  public:
    explicit RoomStore(Database& db) : db_(db) {}

    StoredTableSettings settings(int32_t number);
    void setSettings(int32_t number, const StoredTableSettings& settings);

    std::vector<int32_t> list(int32_t number, UserListKind kind);
    // Adds `other` (taking it off the opposite list); false when the list is full or `other`
    // is no account.
    bool addToList(int32_t number, UserListKind kind, int32_t other);
    void removeFromList(int32_t number, UserListKind kind, int32_t other);

    GameFigures figures(int32_t number, int32_t game);

    // Books a finished game in one transaction: losers pay what they owe, at most what they
    // hold; winners are paid, in order, at most what the losers paid; whatever is left over
    // goes to the house ("game_fees"), so wallets + safe boxes + house silver never change.
    // Figures move by outcome; every move is in money_log. Unknown accounts are skipped.
    std::vector<BookedResult> bookGame(int32_t game, const std::string& gameName,
                                       const std::vector<PlayerResult>& players);

  private:
    Database& db_;
};

// The level title (级别) shown for a score.
std::string LevelTitle(int32_t score);

}  // namespace centre

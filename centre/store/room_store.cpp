/*
 * Keeps per-account room data in the table_settings, user_lists, game_statistics, accounts,
 * money_log and house_silver tables. Settings and figures read back as defaults when an account
 * has no row yet. addToList and bookGame each run as one transaction, so their checks and writes
 * see the same data. bookGame reads balances, splits the silver between losers, winners and the
 * house, then writes the balance, money log and figures of each player it found.
 */
#include "centre/store/room_store.h"

#include <algorithm>

namespace centre {
namespace {

bool AccountExists(Database& db, int32_t number) {
    Statement st = db.prepare("SELECT 1 FROM accounts WHERE number = ?1");
    st.bind(1, int64_t{number});
    return st.step();
}

}  // namespace

StoredTableSettings RoomStore::settings(int32_t number) {
    Statement st = db_.prepare(
        "SELECT boss_key, password, invitations, allow_same_address, allow_black_listed, "
        "friends_limited FROM table_settings WHERE number = ?1");
    st.bind(1, int64_t{number});
    StoredTableSettings s;
    // With no row yet, the defaults of StoredTableSettings are returned.
    if (!st.step()) return s;
    s.bossKey = st.text(0);
    s.password = st.text(1);
    s.invitations = static_cast<int32_t>(st.integer(2));
    s.allowSameAddress = static_cast<int32_t>(st.integer(3));
    s.allowBlackListed = static_cast<int32_t>(st.integer(4));
    s.friendsLimited = static_cast<int32_t>(st.integer(5));
    return s;
}

void RoomStore::setSettings(int32_t number, const StoredTableSettings& s) {
    // INSERT OR REPLACE keeps one row per account, since the number is the primary key.
    db_.prepare(
           "INSERT OR REPLACE INTO table_settings (number, boss_key, password, invitations, "
           "allow_same_address, allow_black_listed, friends_limited) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, int64_t{number})
        .bind(2, s.bossKey)
        .bind(3, s.password)
        .bind(4, int64_t{s.invitations})
        .bind(5, int64_t{s.allowSameAddress})
        .bind(6, int64_t{s.allowBlackListed})
        .bind(7, int64_t{s.friendsLimited})
        .run();
}

std::vector<int32_t> RoomStore::list(int32_t number, UserListKind kind) {
    Statement st =
        db_.prepare("SELECT other FROM user_lists WHERE number = ?1 AND kind = ?2 ORDER BY other");
    st.bind(1, int64_t{number}).bind(2, int64_t{static_cast<int32_t>(kind)});
    std::vector<int32_t> users;
    while (st.step()) users.push_back(static_cast<int32_t>(st.integer(0)));
    return users;
}

bool RoomStore::addToList(int32_t number, UserListKind kind, int32_t other) {
    const auto opposite =
        kind == UserListKind::kFriends ? UserListKind::kBlack : UserListKind::kFriends;
    bool added = false;
    db_.transaction([&] {
        // Returning from the lambda still commits, with nothing written. A user already on the
        // list counts as added and is not taken off the opposite list. Adding oneself, an unknown
        // number or a user to a full list gives false.
        if (other == number || !AccountExists(db_, other)) return;
        const auto current = list(number, kind);
        if (std::find(current.begin(), current.end(), other) != current.end()) {
            added = true;
            return;
        }
        if (current.size() >= kMaxListedUsers) return;
        // Taking the user off the opposite list first means this call never leaves a user on both
        // the friend and the black list.
        removeFromList(number, opposite, other);
        db_.prepare("INSERT INTO user_lists (number, kind, other) VALUES (?1, ?2, ?3)")
            .bind(1, int64_t{number})
            .bind(2, int64_t{static_cast<int32_t>(kind)})
            .bind(3, int64_t{other})
            .run();
        added = true;
    });
    return added;
}

void RoomStore::removeFromList(int32_t number, UserListKind kind, int32_t other) {
    db_.prepare("DELETE FROM user_lists WHERE number = ?1 AND kind = ?2 AND other = ?3")
        .bind(1, int64_t{number})
        .bind(2, int64_t{static_cast<int32_t>(kind)})
        .bind(3, int64_t{other})
        .run();
}

GameFigures RoomStore::figures(int32_t number, int32_t game) {
    Statement st = db_.prepare(
        "SELECT wins, losses, draws, escapes, score, rating FROM game_statistics "
        "WHERE number = ?1 AND game = ?2");
    st.bind(1, int64_t{number}).bind(2, int64_t{game});
    GameFigures f;
    if (!st.step()) return f;
    f.wins = static_cast<int32_t>(st.integer(0));
    f.losses = static_cast<int32_t>(st.integer(1));
    f.draws = static_cast<int32_t>(st.integer(2));
    f.escapes = static_cast<int32_t>(st.integer(3));
    f.score = static_cast<int32_t>(st.integer(4));
    f.rating = static_cast<int32_t>(st.integer(5));
    return f;
}

std::vector<BookedResult> RoomStore::bookGame(int32_t game, const std::string& gameName,
                                              const std::vector<PlayerResult>& players) {
    std::vector<BookedResult> booked;
    db_.transaction([&] {
        booked.clear();
        // Balances are read inside the transaction: a transfer may have moved them since.
        std::vector<std::pair<const PlayerResult*, int64_t>> present;  // player, silver
        for (const PlayerResult& p : players) {
            Statement st = db_.prepare("SELECT silver FROM accounts WHERE number = ?1");
            st.bind(1, int64_t{p.user});
            if (st.step()) present.emplace_back(&p, st.integer(0));
        }
        int64_t pot = 0;
        // Example: A owes 300 and holds 100, B owes 200 and holds 500, and C won 600. A pays 100
        // and B pays 200, so the pot is 300; C gets min(600, 300) = 300 and nothing is left. If
        // instead only A owes 300 while holding 500 and C won 200, C gets 200 and the remaining
        // 100 goes to game_fees. A negative balance counts as zero, so such a loser pays nothing.
        std::vector<int64_t> moved(present.size(), 0);
        for (size_t i = 0; i < present.size(); ++i) {
            const int64_t owed = -present[i].first->silverDelta;
            if (owed <= 0) continue;
            moved[i] = -std::min(owed, std::max<int64_t>(present[i].second, 0));
            pot -= moved[i];
        }
        for (size_t i = 0; i < present.size(); ++i) {
            const int64_t won = present[i].first->silverDelta;
            // Winners are served in the order of players, so when the pot runs short the ones
            // listed first are paid.
            if (won <= 0) continue;
            moved[i] = std::min(won, pot);
            pot -= moved[i];
        }
        for (size_t i = 0; i < present.size(); ++i) {
            const PlayerResult& p = *present[i].first;
            // Every player found gets games_played raised by one, even when no silver moved.
            db_.prepare(
                   "UPDATE accounts SET silver = silver + ?2, games_played = games_played + 1 "
                   "WHERE number = ?1")
                .bind(1, int64_t{p.user})
                .bind(2, moved[i])
                .run();
            if (moved[i] != 0)
                db_.prepare(
                       "INSERT INTO money_log (kind, number, other, amount) "
                       "VALUES ('game', ?1, ?2, ?3)")
                    .bind(1, int64_t{p.user})
                    .bind(2, int64_t{game})
                    .bind(3, moved[i])
                    .run();
            GameFigures f = figures(p.user, game);
            // A draw changes neither score nor rating. An escaping loser gets kScoreForEscape
            // instead of kScoreForLoss, and the escape count rises for any outcome with the flag
            // set.
            switch (p.outcome) {
                case SeatOutcome::kWin:
                    ++f.wins;
                    f.score += kScoreForWin;
                    f.rating += kRatingForWin;
                    break;
                case SeatOutcome::kLoss:
                    ++f.losses;
                    f.score += p.escaped ? kScoreForEscape : kScoreForLoss;
                    f.rating += kRatingForLoss;
                    break;
                case SeatOutcome::kDraw:
                    ++f.draws;
                    break;
            }
            if (p.escaped) ++f.escapes;
            // The upsert sets the game name only when the row is first made; later bookings keep
            // the stored name.
            db_.prepare(
                   "INSERT INTO game_statistics (number, game, name, wins, losses, draws, "
                   "escapes, score, rating) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                   "ON CONFLICT (number, game) DO UPDATE SET wins = ?4, losses = ?5, "
                   "draws = ?6, escapes = ?7, score = ?8, rating = ?9")
                .bind(1, int64_t{p.user})
                .bind(2, int64_t{game})
                .bind(3, gameName)
                .bind(4, int64_t{f.wins})
                .bind(5, int64_t{f.losses})
                .bind(6, int64_t{f.draws})
                .bind(7, int64_t{f.escapes})
                .bind(8, int64_t{f.score})
                .bind(9, int64_t{f.rating})
                .run();
            // The silver reported is the balance read at the start of this transaction plus what
            // moved, which is the new balance.
            booked.push_back({p.user, present[i].second + moved[i], moved[i], f});
        }
        // What remains in the pot is what losers paid beyond the winners' claims. It goes to the
        // house, so the total held stays the same.
        if (pot != 0)
            db_.prepare("UPDATE house_silver SET silver = silver + ?1 WHERE kind = 'game_fees'")
                .bind(1, pot)
                .run();
    });
    return booked;
}

std::string LevelTitle(int32_t score) {
    struct Step {
        int32_t from;
        const char* title;
    };
    static constexpr Step kSteps[] = {
        {2000, "大师"}, {800, "高手"}, {300, "熟练"}, {100, "入门"}, {0, "新手"}};
    // Steps run from the highest threshold down, and the first match is returned: 850 gives 高手 and
    // 0 gives 新手. Only a negative score reaches 菜鸟.
    for (const Step& step : kSteps)
        if (score >= step.from) return step.title;
    return "菜鸟";
}

}  // namespace centre

/*
 * Holds the whole schema as SQL scripts in order. The first creates accounts, machine locks and
 * settings. The second adds the money columns and tables, the house_silver rows and the shop's
 * items. The third adds win, loss and draw counts, table settings, user lists and the game_fees
 * row. Database::migrate runs them by index, passing each whole script, with its several
 * statements, to one exec call.
 */
#include "centre/store/migrations.h"

namespace centre {

// The index of a step is the schema version it starts from: steps[0] takes user_version 0 to 1.
// The size is therefore the newest version a file may carry, and a file with a higher version is
// refused on open.
const std::vector<std::string>& SchemaMigrations() {
    // A function-local static is built once, on the first call, so every caller gets the same
    // vector. COLLATE NOCASE on accounts.name makes both the UNIQUE check and the name lookups
    // ignore ASCII case. The ON DELETE CASCADE clauses take effect because the connection turns
    // foreign_keys on. The house_silver rows must exist before an UPDATE ... WHERE kind = ... can
    // change anything. Game booking only updates the game_fees row and never inserts it, which is
    // why step 3 adds that row.
    static const std::vector<std::string> steps = {
        // 1: accounts and their machine locks. Texts are UTF-8; the wire's GBK is converted
        // at the protocol boundary.
        R"sql(
        CREATE TABLE accounts (
            number        INTEGER PRIMARY KEY,
            name          TEXT NOT NULL UNIQUE COLLATE NOCASE,
            password_hash TEXT NOT NULL,
            nickname      TEXT NOT NULL,
            gender        INTEGER NOT NULL DEFAULT 1,
            face          INTEGER NOT NULL DEFAULT 1,
            silver        INTEGER NOT NULL DEFAULT 0,
            member_tier   INTEGER NOT NULL DEFAULT 0,
            member_expiry TEXT NOT NULL DEFAULT '',
            clan          TEXT NOT NULL DEFAULT '',
            clan_post     TEXT NOT NULL DEFAULT '',
            email         TEXT NOT NULL DEFAULT '',
            telephone     TEXT NOT NULL DEFAULT '',
            id_card       TEXT NOT NULL DEFAULT '',
            referrer      INTEGER NOT NULL DEFAULT 0,
            games_played  INTEGER NOT NULL DEFAULT 0,
            created_at    TEXT NOT NULL DEFAULT (datetime('now'))
        );
        CREATE TABLE machine_locks (
            number  INTEGER NOT NULL REFERENCES accounts(number) ON DELETE CASCADE,
            address TEXT NOT NULL,
            PRIMARY KEY (number, address)
        );
        CREATE TABLE settings (
            key   TEXT PRIMARY KEY,
            value TEXT NOT NULL
        );
        )sql",
        // 2: the service server's money and account extras. Silver is only ever moved, never
        // made or lost: house_silver holds what the centre took in (fees, sales) and, below
        // zero, what recharge cards brought in, so wallets + safe boxes + house_silver stay
        // constant. money_log lists every move.
        R"sql(
        ALTER TABLE accounts ADD COLUMN transfer_open INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE accounts ADD COLUMN transfer_hash TEXT NOT NULL DEFAULT '';
        ALTER TABLE accounts ADD COLUMN safe_box_hash TEXT NOT NULL DEFAULT '';
        ALTER TABLE accounts ADD COLUMN safe_box_silver INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE accounts ADD COLUMN member_auto_renew INTEGER NOT NULL DEFAULT 0;
        CREATE TABLE house_silver (
            kind   TEXT PRIMARY KEY,
            silver INTEGER NOT NULL DEFAULT 0
        );
        INSERT INTO house_silver (kind) VALUES ('transfer_fees'), ('memberships'), ('resets'),
            ('recharge_cards');
        CREATE TABLE money_log (
            id     INTEGER PRIMARY KEY,
            at     TEXT NOT NULL DEFAULT (datetime('now')),
            kind   TEXT NOT NULL,
            number INTEGER NOT NULL,
            other  INTEGER NOT NULL DEFAULT 0,
            amount INTEGER NOT NULL,
            fee    INTEGER NOT NULL DEFAULT 0
        );
        CREATE TABLE recharge_cards (
            card_number TEXT PRIMARY KEY,
            password    TEXT NOT NULL,
            silver      INTEGER NOT NULL,
            used_by     INTEGER,
            used_at     TEXT
        );
        CREATE TABLE game_statistics (
            number  INTEGER NOT NULL REFERENCES accounts(number) ON DELETE CASCADE,
            game    INTEGER NOT NULL,
            name    TEXT NOT NULL,
            score   INTEGER NOT NULL DEFAULT 0,
            rating  INTEGER NOT NULL DEFAULT 0,
            escapes INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY (number, game)
        );
        CREATE TABLE shop_items (
            item  INTEGER PRIMARY KEY,
            name  TEXT NOT NULL,
            price INTEGER NOT NULL,
            use   TEXT NOT NULL
        );
        INSERT INTO shop_items (item, name, price, use) VALUES
            (1, '小喇叭', 500, '在游戏大厅中向所有玩家喊话'),
            (2, '祝福卡', 300, '向好友送出一条祝福'),
            (3, '积分清零卡', 2000, '将一个游戏的积分清零'),
            (4, '逃跑清零卡', 3000, '将一个游戏的逃跑次数清零');
        CREATE TABLE own_items (
            number INTEGER NOT NULL REFERENCES accounts(number) ON DELETE CASCADE,
            item   INTEGER NOT NULL REFERENCES shop_items(item),
            count  INTEGER NOT NULL,
            PRIMARY KEY (number, item)
        );
        )sql",
        // 3: the room side: wins, losses and draws beside each game's other figures, the
        // table settings of each account, and its friend and black lists.
        R"sql(
        ALTER TABLE game_statistics ADD COLUMN wins INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE game_statistics ADD COLUMN losses INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE game_statistics ADD COLUMN draws INTEGER NOT NULL DEFAULT 0;
        CREATE TABLE table_settings (
            number             INTEGER PRIMARY KEY REFERENCES accounts(number) ON DELETE CASCADE,
            boss_key           TEXT NOT NULL DEFAULT '',
            password           TEXT NOT NULL DEFAULT '',
            invitations        INTEGER NOT NULL DEFAULT 0,
            allow_same_address INTEGER NOT NULL DEFAULT 1,
            allow_black_listed INTEGER NOT NULL DEFAULT 1,
            friends_limited    INTEGER NOT NULL DEFAULT 0
        );
        CREATE TABLE user_lists (
            number INTEGER NOT NULL REFERENCES accounts(number) ON DELETE CASCADE,
            kind   INTEGER NOT NULL,
            other  INTEGER NOT NULL,
            PRIMARY KEY (number, kind, other)
        );
        INSERT INTO house_silver (kind) VALUES ('game_fees');
        )sql",
    };
    // A reference to the static is returned, so callers can read the scripts without copying them.
    return steps;
}

}  // namespace centre

#include "centre/store/migrations.h"

namespace centre {

const std::vector<std::string>& SchemaMigrations() {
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
    };
    return steps;
}

}  // namespace centre

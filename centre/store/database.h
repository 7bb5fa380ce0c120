#pragma once
// The centre's SQLite file: opened in WAL mode and brought to the current schema version on
// open. Used from the loop thread only (one connection, no locking of our own).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace centre {

// One prepared statement; binds are 1-based like SQLite's.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, std::string_view text);
    bool step();  // true while a row is available; throws on an error
    void run();   // steps to completion
    int64_t integer(int column) const;
    std::string text(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    // Opens (creating when missing) and migrates. Throws std::runtime_error on failure.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    int schemaVersion();

    // Runs fn inside one transaction; rolls back if it throws.
    template <class Fn>
    void transaction(Fn&& fn) {
        exec("BEGIN IMMEDIATE");
        try {
            fn();
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
        exec("COMMIT");
    }

  private:
    void migrate();
    sqlite3* db_ = nullptr;
};

}  // namespace centre

#include "centre/store/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "centre/store/migrations.h"

namespace centre {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may point into a temporary that is
    // gone before step runs.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Anything other than a row or completion throws, including SQLITE_BUSY once the two-second
    // busy timeout has run out.
    throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db_));
}

void Statement::run() {
    while (step()) {
    }
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    // A NULL column comes back as an empty string. The byte count is read after the text pointer
    // and sets the length, so zero bytes inside the text are kept.
    if (!bytes) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

namespace {

// The file holds password hashes and personal details: owner only, whatever the umask. SQLite
// gives its -wal and -shm files the mode of the database file; older ones are fixed here too.
void MakeOwnerOnly(const std::filesystem::path& file) {
    // The mode passed with O_CREAT applies only when the file is created, so fchmod is still
    // needed for a file that already exists.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot make " + file.string() + " private");
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Errors on the companion files are collected in ec and ignored; only the main file has to
        // succeed.
        std::error_code ec;
        std::filesystem::path companion = file;
        companion += suffix;
        if (std::filesystem::exists(companion, ec))
            std::filesystem::permissions(
                companion, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                std::filesystem::perm_options::replace, ec);
    }
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
    MakeOwnerOnly(file);
    // sqlite3_open can leave a handle even when it fails, so the handle is closed before throwing.
    // A null handle means no memory could be had.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    // The destructor does not run for a constructor that throws: close the file here.
    try {
        sqlite3_busy_timeout(db_, 2000);
        exec("PRAGMA journal_mode=WAL");
        // Money moves are answered only after their commit: each commit must reach the disk.
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=ON");
        migrate();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

void Database::exec(std::string_view sql) {
    std::string copy(sql);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the string, and the migration scripts rely on that;
    // prepare would compile only the first statement.
    if (sqlite3_exec(db_, copy.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + text);
    }
}

int Database::schemaVersion() {
    Statement st(db_, "PRAGMA user_version");
    return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

void Database::migrate() {
    const auto& steps = SchemaMigrations();
    int version = schemaVersion();
    if (version > static_cast<int>(steps.size()))
        throw std::runtime_error("the data file is newer than this centre (schema " +
                                 std::to_string(version) + ")");
    // Each step runs in its own transaction together with its version bump, so a failure leaves
    // user_version at the last completed step and the next open resumes there. Example: with three
    // steps and version 1, steps 1 and 2 run and the version ends at 3.
    for (int next = version; next < static_cast<int>(steps.size()); ++next) {
        transaction([&] {
            exec(steps[static_cast<size_t>(next)]);
            exec("PRAGMA user_version=" + std::to_string(next + 1));
        });
    }
}

}  // namespace centre

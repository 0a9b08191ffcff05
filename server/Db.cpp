/*
 * Runs SQL through one SQLite connection and turns failing result codes into exceptions.
 * Db::Prepare finds or compiles a statement in cache_ and lends it out as a Stmt, which binds,
 * steps and reads it, then resets it for the next use. The cache owns the statements, so a Stmt
 * must not outlive its Db. MoveDatabaseAside works on the files alone and needs them not to be
 * open.
 */
#include "server/Db.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace server {

Stmt::~Stmt() {
    // A moved-from handle holds null and leaves the statement to its new owner.
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Stmt& Stmt::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) throw DbError("bind: " + db_->Error());
    return *this;
}

Stmt& Stmt::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        throw DbError("bind: " + db_->Error());
    return *this;
}

Stmt& Stmt::Bind(int index, Blob value) {
    if (sqlite3_bind_blob64(stmt_, index, value.Data.data(), value.Data.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        throw DbError("bind: " + db_->Error());
    return *this;
}

bool Stmt::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DbError("step: " + db_->Error());
}

std::string Stmt::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column reads as an empty string too; IsNull tells them apart.
    if (!text) return {};
    // The length is asked for after the text, so it fits the UTF-8 form, and embedded zero bytes
    // are kept.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Db::Db(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.string().c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must still be closed;
        // without one, only the code can explain the failure.
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    bool corrupt = false;
    try {
        // Reads only: a file that is not a database fails here exactly as it was found.
        std::string check = Text("PRAGMA quick_check").value_or("");
        if (check != "ok") {
            corrupt = true;
            throw DbError("integrity check failed: " + check);
        }
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    } catch (const DbError& e) {
        // Read before the cleanup below can change it. The mask reduces an extended code to its
        // primary one: 779 & 0xff is 11, SQLITE_CORRUPT.
        const int rc = sqlite3_errcode(db_) & 0xff;
        corrupt = corrupt || rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
        std::string why = "cannot open " + file.string() + ": " + e.what();
        // The destructor does not run when a constructor throws, so this cleans up itself. The
        // check's statement is in the cache, and sqlite3_close refuses to close while one is
        // unfinalized.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        if (corrupt) throw DbCorrupt(why);
        throw DbError(why);
    }
}

std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::string target = base;
    std::error_code ec;
    // A name is taken if either the file or its log exists, so the pair keeps one name: a second
    // move in the same second gets "-2", the next "-3".
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
    // The log goes first: a stale log beside a new file would be replayed into it.
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) {
        fs::rename(wal, target + "-wal", ec);
        if (ec) throw DbError("cannot move " + wal.string() + " aside: " + ec.message());
    }
    fs::remove(file.string() + "-shm", ec);
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) throw DbError("cannot move " + file.string() + " aside: " + ec.message());
    }
    return target;
}

Db::~Db() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Db::Exec(const std::string& script) {
    char* message = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the free, because SQLite allocated the message.
        std::string why = message ? message : Error();
        sqlite3_free(message);
        throw DbError(why);
    }
}

void Db::Rollback() {
    // Does nothing outside a transaction, which SQLite may already have rolled back itself after
    // an error. It never throws, so it can be called while another error is handled.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string Db::Error() const { return sqlite3_errmsg(db_); }

// The exact text is the key, so equal SQL shares one statement: a handle must be gone before the
// same text is queried again.
Stmt Db::Prepare(std::string_view sql) {
    std::string key(sql);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &stmt, nullptr) != SQLITE_OK)
            throw DbError("prepare: " + Error() + " in " + key);
        it = cache_.emplace(std::move(key), stmt).first;
    }
    return Stmt(*this, it->second);
}

}  // namespace server

/*
 * Keeps typed preferences in an in-memory map and mirrors them to a single SQLite table.
 * Construction opens the file, checks it and loads its rows; a damaged file is moved aside and
 * replaced from a backup copy or by a fresh store. Reads and edits then touch only the map, while
 * edits also record which keys changed or that everything was cleared. Save writes those records
 * in one transaction and forgets them only after the commit succeeds. If the store cannot be
 * opened, the map still works for the session but Save returns false. Closing saves what is
 * pending and refreshes the backup copy.
 */
#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Bumped whenever the table changes shape; a file with another version is not ours.
constexpr int kSchemaVersion = 1;
// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. LoadValues depends on that when it compares the type column with the class it finds.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Stored in the type column; never renumber.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Only these two primary codes lead to a file being moved aside;
// other errors leave it where it is.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The message comes from the connection's most recent call, so this must run before any further
// call on the same handle, such as a rollback, replaces it.
std::string Describe(sqlite3* db, int code) {
    if (!db) return sqlite3_errstr(code);
    return fmt::format("{} (code {})", sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// Runs a fixed statement (never one built from data) and hands its first row's first column
// to `firstColumn` if there is one.
int RunFixed(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps to the end even after the first row is taken, so the statement runs to completion and
    // an error on a later row is still returned.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstColumn) {
            // A NULL column becomes an empty string, which the schema check relies on when the
            // table has no columns to list.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *firstColumn = text ? text : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a prepared statement once, then leaves it ready for reuse.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // The reset ends the statement's run, and clearing the bindings drops the pointers
    // WriteChanges bound without copying, so none outlives the string it points to.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// UTC, so the name does not depend on the device's time zone. The text is 15 characters for a
// four-digit year, well inside the buffer.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames `file` (and its log) to "<file>.corrupt-<time>", kept for a person to look at.
bool MoveAside(const fs::path& file, std::string& movedTo, std::string& cause) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    // Two moves within the same second would produce the same name, and rename would replace the
    // earlier file. The names tried are base, base-2, base-3 and so on, until neither the file nor
    // its log exists under that name.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = fmt::format("{}-{}", base, n);

    // The log goes first: a stale log beside a fresh file would be replayed into it.
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) {
        fs::rename(wal, target + "-wal", ec);
        if (ec) {
            cause = fmt::format("renaming its log failed: {}", ec.message());
            return false;
        }
    }
    // The -shm file is only SQLite's index into the log and is rebuilt when needed, so it is
    // deleted rather than kept.
    fs::remove(file.string() + "-shm", ec);
    fs::rename(file, target, ec);
    if (ec) {
        cause = ec.message();
        return false;
    }
    movedTo = target;
    return true;
}

}  // namespace

PrefsStore::PrefsStore(const DataFolder& folder, std::string_view fileName, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)) {
    // On a refused name path_ stays empty and db_ stays null, so the getters and setters still
    // work in memory while Save reports failure.
    if (const auto path = folder.SafeJoin(fileName)) {
        path_ = *path;
        Open();
    } else {
        Log::Error(fmt::format("prefs: refused store name '{}'; preferences will not be saved", fileName));
    }
}

PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::Open() {
    // Ends an attempt that failed for a reason other than damage. The file stays in place for the
    // next start, and values_ is emptied because loading may have stopped halfway.
    auto cannotOpen = [&](const std::string& cause) {
        CloseHandle();
        values_.clear();
        Log::Error(fmt::format("prefs: cannot open store '{}': {}; preferences will not be saved", path_.string(), cause));
    };
    std::error_code ec;
    const bool exists = fs::exists(path_, ec);
    // Our own stores are never empty (a new one is renamed into place whole), so an empty file
    // lost its content to something else.
    std::string damage;
    // Checked before SQLite sees the file, because SQLite accepts an empty file as a valid new
    // database and the loss would go unnoticed.
    if (exists && fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0 && !ec) {
        damage = "the file is empty";
    } else if (exists) {
        std::string cause;
        const OpenResult result = TryOpen(cause);
        // Failed covers causes such as a lock or missing permission, where the content may be
        // fine, so the file is neither moved nor replaced. Only Corrupt sets damage and starts the
        // recovery below.
        if (result == OpenResult::Failed) return cannotOpen(cause);
        if (result == OpenResult::Corrupt) damage = cause;
    }

    std::string movedTo;
    if (!damage.empty()) {
        // The handle has to go before the rename, or the connection would still refer to the file
        // being moved. Rows loaded before the damage was met are dropped too, so they cannot mix
        // with restored ones.
        CloseHandle();
        values_.clear();
        std::string moveCause;
        if (!MoveAside(path_, movedTo, moveCause)) {
            Log::Error(fmt::format("prefs: store '{}' is not readable ({}) and could not be moved aside ({}); "
                                   "preferences will not be saved",
                                   path_.string(), damage, moveCause));
            return;
        }
    }

    // Reached for a missing file as well as a damaged one, so a deleted store also comes back from
    // the copy if there is one.
    if (!exists || !damage.empty()) {
        const std::string what = damage.empty() ? fmt::format("prefs: store '{}' is missing", path_.string())
                                                : fmt::format("prefs: store '{}' is not readable ({}); moved it aside to '{}'",
                                                              path_.string(), damage, movedTo);
        bool restored = false;
        if (fs::is_regular_file(BackupPath(), ec)) {
            std::string cause;
            const OpenResult result = RestoreBackup(cause);
            // A copy that could not be restored for a reason other than damage stops here, instead
            // of starting a fresh store that would later overwrite the copy.
            if (result == OpenResult::Failed) return cannotOpen(cause);
            if (result == OpenResult::Ok) {
                restored = true;
                recovery_ = PrefsRecovery::RestoredFromBackup;
                Log::Error(fmt::format("{} and restored the last good copy '{}'", what, BackupPath().string()));
            } else {
                // Kept aside as well, so the next copy does not take its place.
                std::string copyMovedTo;
                std::string moveCause;
                if (MoveAside(BackupPath(), copyMovedTo, moveCause))
                    Log::Error(fmt::format("prefs: the last good copy '{}' is not readable either ({}); moved it aside to '{}'",
                                           BackupPath().string(), cause, copyMovedTo));
                else
                    Log::Error(fmt::format("prefs: the last good copy '{}' is not readable either ({}) and could not be moved "
                                           "aside ({})",
                                           BackupPath().string(), cause, moveCause));
            }
        }
        if (!restored) {
            std::string cause;
            if (!CreateFile(cause)) return cannotOpen(cause);
            if (TryOpen(cause) != OpenResult::Ok) return cannotOpen(cause);
            // With no file, no damage and no usable copy this is an ordinary first start, so
            // recovery_ is left alone and nothing is logged.
            if (!damage.empty()) {
                recovery_ = PrefsRecovery::StartedOver;
                Log::Error(fmt::format("{} and started a fresh store", what));
            }
        }
    }

    // Counts the interval from opening, so the first timed backup in Save comes BackupInterval
    // later. A missing copy is written at once, so that a recovery source exists from the first
    // run.
    lastBackup_ = clock_();
    if (!fs::exists(BackupPath(), ec)) Backup();
}

// Builds the new store under a temporary name and renames it into place only when the table and
// version are committed and the handle is closed. A crash before the rename leaves no half-made
// store at path_.
bool PrefsStore::CreateFile(std::string& cause) const {
    const std::string temp = path_.string() + ".new";
    std::error_code ec;
    // Clears leftovers of an earlier attempt at the temporary file, and any log beside the final
    // name, which SQLite could otherwise apply to the new file.
    for (const std::string& stale : {temp, temp + "-journal", path_.string() + "-wal", path_.string() + "-shm"})
        fs::remove(stale, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string setVersion = fmt::format("PRAGMA user_version = {}", kSchemaVersion);
    // Each step runs only if the one before it succeeded, so rc holds the first failure. Closing
    // the handle rolls back a transaction that was left open.
    if (rc == SQLITE_OK) rc = RunFixed(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = RunFixed(db, kCreateTable);
    if (rc == SQLITE_OK) rc = RunFixed(db, setVersion.c_str());
    if (rc == SQLITE_OK) rc = RunFixed(db, "COMMIT");
    if (rc != SQLITE_OK) cause = fmt::format("creating '{}' failed: {}", temp, Describe(db, rc));
    sqlite3_close(db);
    if (rc == SQLITE_OK) {
        fs::rename(temp, path_, ec);
        if (!ec) return true;
        cause = fmt::format("renaming '{}' into place failed: {}", temp, ec.message());
    }
    fs::remove(temp, ec);
    return false;
}

// Copies the backup over path_ and opens it like any store. If the copy proves corrupt, the handle
// and files are removed again so that Open can create a fresh store; the backup itself is not
// touched here.
PrefsStore::OpenResult PrefsStore::RestoreBackup(std::string& cause) {
    std::error_code ec;
    // A log belonging to the previous file must not be applied to the restored one.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_.string() + suffix, ec);
    // A copy cut short by a crash is found unreadable at the next start and restored again.
    fs::copy_file(BackupPath(), path_, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        cause = fmt::format("restoring the last good copy '{}' failed: {}", BackupPath().string(), ec.message());
        return OpenResult::Failed;
    }
    const OpenResult result = TryOpen(cause);
    if (result == OpenResult::Corrupt) {
        CloseHandle();
        values_.clear();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix, ec);
    }
    return result;
}

// Copies through SQLite's backup interface rather than copying the file, because recent commits
// may still be only in the log. Returns false if the store is not open or any step fails.
bool PrefsStore::Backup() {
    if (!db_) return false;
    const std::string target = BackupPath().string();
    const std::string temp = target + "-new";
    std::error_code ec;
    for (const std::string& stale : {temp, temp + "-journal"}) fs::remove(stale, ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string cause;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            // A page count of -1 copies the whole database in one call, so no save can fall
            // between two parts of the copy.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) cause = Describe(copy, rc);
    // The close comes first in the condition so the handle is released whatever rc is. Its failure
    // counts only if the copying had succeeded, which keeps the earlier cause for the log.
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        cause = "closing the copy failed";
    }
    // Renamed into place whole, so a crash while copying leaves the previous copy as it was.
    if (rc == SQLITE_OK) {
        fs::rename(temp, target, ec);
        if (ec) {
            rc = SQLITE_ERROR;
            cause = ec.message();
        }
    }
    if (rc != SQLITE_OK) {
        fs::remove(temp, ec);
        Log::Warning(fmt::format("prefs: writing the last good copy '{}' failed: {}", target, cause));
        return false;
    }
    // Set only on success, so after a failed timed backup the next Save with changes tries again
    // instead of waiting a whole interval.
    lastBackup_ = clock_();
    return true;
}

// Opens, checks and loads in that order. On any result but Ok, db_ and some statements may still
// be set and values_ may be partly filled, so the caller has to call CloseHandle and clear the
// map.
PrefsStore::OpenResult PrefsStore::TryOpen(std::string& cause) {
    auto failed = [&](int code) {
        cause = Describe(db_, code);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 milliseconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);

    // Everything up to the schema check only reads, so a file that is not ours is moved aside
    // exactly as it was found. The first read fails on a file that is not a database at all.
    std::string check;
    // Damage found by quick_check arrives as result rows, not as an error code, so the text has to
    // be compared as well. The first row is either "ok" or the first problem.
    if ((rc = RunFixed(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        cause = fmt::format("integrity check failed: {}", check);
        return OpenResult::Corrupt;
    }

    if (OpenResult result = CreateOrCheckSchema(cause); result != OpenResult::Ok) return result;
    return LoadValues(cause);
}

// Accepts either an empty database, which gets the table, or one with exactly the expected version
// and columns. It then sets the journal mode and prepares the statements that Save reuses.
PrefsStore::OpenResult PrefsStore::CreateOrCheckSchema(std::string& cause) {
    auto failed = [&](int code) {
        cause = Describe(db_, code);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    std::string tableCount;
    std::string version;
    int rc = RunFixed(db_, "SELECT count(*) FROM sqlite_schema", &tableCount);
    if (rc == SQLITE_OK) rc = RunFixed(db_, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK) return failed(rc);

    if (tableCount != "0") {
        if (version != std::to_string(kSchemaVersion)) {
            cause = fmt::format("wrong schema: not a preferences store (schema version {})", version);
            return OpenResult::Corrupt;
        }
        std::string columns;
        // If there is no prefs table, group_concat gives NULL, RunFixed turns that into an empty
        // string, and the comparison fails as a wrong schema.
        rc = RunFixed(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", &columns);
        if (rc != SQLITE_OK) return failed(rc);
        if (columns != "key,type,value") {
            cause = fmt::format("wrong schema: table prefs has columns '{}'", columns);
            return OpenResult::Corrupt;
        }
    }

    std::string mode;
    if ((rc = RunFixed(db_, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal")
        Log::Warning(fmt::format("prefs: '{}' runs in journal mode '{}' instead of WAL", path_.string(), mode));
    // WAL keeps a committed Save through a killed process (the log is in the kernel's cache
    // before COMMIT returns), and NORMAL keeps the file whole through a power cut, which may only
    // take back the last saves. The game saves whenever progress changes, up to once a frame, so
    // an fsync per save (FULL: milliseconds on a phone's flash) would cost frames.
    if ((rc = RunFixed(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return failed(rc);

    if (tableCount == "0") {
        // A new file (or one whose creation was cut short): the table and version arrive together.
        const std::string setVersion = fmt::format("PRAGMA user_version = {}", kSchemaVersion);
        rc = RunFixed(db_, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = RunFixed(db_, kCreateTable);
        if (rc == SQLITE_OK) rc = RunFixed(db_, setVersion.c_str());
        if (rc == SQLITE_OK) rc = RunFixed(db_, "COMMIT");
        if (rc != SQLITE_OK) {
            // The cause is read before ROLLBACK, which would replace the connection's error
            // message. If BEGIN itself failed, autocommit is still on and there is nothing to roll
            // back.
            const OpenResult result = failed(rc);
            if (!sqlite3_get_autocommit(db_)) RunFixed(db_, "ROLLBACK");
            return result;
        }
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},       {&rollback_, "ROLLBACK"},
        {&upsert_, kUpsert},          {&delete_, kDelete},        {&deleteAll_, kDeleteAll},
    };
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr);
        if (rc == SQLITE_OK) continue;
        if (IsCorruption(rc)) return failed(rc);
        cause = fmt::format("wrong schema: {}", sqlite3_errmsg(db_));
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// Fills values_ from the table. A row whose type number and storage class disagree is skipped, not
// treated as corruption; it stays in the file until its key is set again and saved, or everything
// is cleared.
PrefsStore::OpenResult PrefsStore::LoadValues(std::string& cause) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        cause = fmt::format("wrong schema: {}", sqlite3_errmsg(db_));
        return OpenResult::Corrupt;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite rather than from the terminator, so a key containing a zero
        // byte is read back whole.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int column = sqlite3_column_type(select, 2);
        const auto type = static_cast<StoredType>(sqlite3_column_int(select, 1));
        if (type == StoredType::Int && column == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 is out of range
            // and falls through to the skipped count instead of being cut to a wrong number.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                values_[std::move(key)] = static_cast<int>(value);
                continue;
            }
        } else if (type == StoredType::Float && (column == SQLITE_FLOAT || column == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL; nothing else writes NULL into a float row.
            values_[std::move(key)] = column == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                            : static_cast<float>(sqlite3_column_double(select, 2));
            continue;
        } else if (type == StoredType::String && column == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_[std::move(key)] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        ++skipped;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        cause = Describe(db_, rc);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (skipped > 0)
        Log::Warning(fmt::format("prefs: '{}' has {} entries of unknown type; they read as missing", path_.string(),
                                 skipped));
    return OpenResult::Ok;
}

// Releases everything without saving. The statements go first because sqlite3_close refuses while
// any is unfinalized; finalizing a null one does nothing, so this also suits a store that was only
// partly opened.
void PrefsStore::CloseHandle() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ && sqlite3_close(db_) != SQLITE_OK)
        Log::Warning(fmt::format("prefs: closing '{}' failed: {}", path_.string(), sqlite3_errmsg(db_)));
    db_ = nullptr;
}

void PrefsStore::Close() {
    if (!db_) return;
    // The backup is refreshed when nothing was pending or the save succeeded. After a failed save
    // the previous copy is left as it was.
    if ((dirty_.empty() && !clearOnSave_) || Save()) Backup();
    CloseHandle();
}

// The stored type must match exactly, with no conversion: a key set with SetFloat to 3.0 gives def
// here. GetFloat and GetString follow the same rule.
int PrefsStore::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

// Changes memory only and returns whether anything changed; the key is marked for the next Save.
// The comparison includes the type, so int 1 over float 1.0 is a change. A NaN never equals
// itself, so setting it again also counts as one.
bool PrefsStore::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return false;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Set(key, value); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Text for a value of whichever type is stored: strings unchanged, int 7 as "7", float 0.5 as
// "0.5".
std::optional<std::string> PrefsStore::ValueText(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return std::visit(
        [](const auto& value) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) return value;
            else return fmt::format("{}", value);
        },
        it->second);
}

bool PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    // A key in dirty_ with no entry in values_ is how a deletion is recorded, and WriteChanges
    // turns it into a DELETE. If the key never reached the file, that statement matches no row and
    // still succeeds.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    return true;
}

// Earlier marks are dropped because wiping the table covers them. Keys set afterwards are marked
// anew and written after the wipe: DeleteAll, SetInt("a", 1), Save leaves a table holding only
// "a".
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearOnSave_ = true;
}

bool PrefsStore::Save() {
    if (!db_) {
        Log::Error(fmt::format("prefs: cannot save '{}': the store is not open", path_.string()));
        return false;
    }
    if (dirty_.empty() && !clearOnSave_) return true;
    // On failure dirty_ and clearOnSave_ stay as they are, so the next Save repeats the whole set
    // of changes. The cause is taken before the rollback overwrites it.
    if (!WriteChanges()) {
        const std::string cause = Describe(db_, sqlite3_extended_errcode(db_));
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        Log::Error(fmt::format("prefs: saving '{}' failed: {}; {} changes kept for the next save", path_.string(),
                               cause, dirty_.size()));
        return false;
    }
    dirty_.clear();
    // After a DeleteAll the copy follows at once, so a later restore cannot bring back what was cleared.
    const bool cleared = std::exchange(clearOnSave_, false);
    if (cleared || clock_() - lastBackup_ >= BackupInterval) Backup();
    return true;
}

// Writes the pending changes as one transaction: the wipe first, then the marked keys, then the
// commit. A false return may leave the transaction open, and Save then rolls it back.
bool PrefsStore::WriteChanges() {
    if (StepOnce(begin_) != SQLITE_OK) return false;
    if (clearOnSave_ && StepOnce(deleteAll_) != SQLITE_OK) return false;
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? delete_ : upsert_;
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The key lives in dirty_
        // and the string value in values_, and neither changes before StepOnce has run the
        // statement and cleared its bindings.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Only the upsert has parameters 2 and 3; the delete takes just the key.
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
                // Every float fits a double exactly, so the value read back is the same. A NaN is
                // stored as NULL, which LoadValues turns back into a NaN.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (StepOnce(stmt) != SQLITE_OK) return false;
    }
    return StepOnce(commit_) == SQLITE_OK;
}

}  // namespace engine

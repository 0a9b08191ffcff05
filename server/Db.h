// A small SQLite wrapper for the local backend: one connection, prepared statements cached by
// their text, values always bound (never spliced into SQL), and an exception on any failure.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file is not a database, or a damaged one.
class DbCorrupt : public DbError {
public:
    using DbError::DbError;
};

class Db;

// Renames a database file that cannot be used (with its log and index files) to
// "<file>.corrupt-<UTC time>" beside it, so a new one can start in its place; the name it got.
// Throws DbError when the file cannot be moved.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file);

// Bytes bound as a BLOB rather than a text.
struct Blob {
    std::string_view Data;
};

// A cached statement, reset and unbound when the handle goes away.
class Stmt {
public:
    Stmt(Db& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    Stmt(Stmt&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Stmt(const Stmt&) = delete;
    ~Stmt();

    Stmt& Bind(int index, std::int64_t value);
    Stmt& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Stmt& Bind(int index, std::string_view value);
    Stmt& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Stmt& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Stmt& Bind(int index, Blob value);

    // True while a row is available.
    bool Step();
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const;
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    Db* db_;
    sqlite3_stmt* stmt_;
};

class Db {
public:
    // Opens (creating) the file in WAL mode. Throws DbCorrupt when the file is not a database or
    // fails SQLite's quick check, DbError when it cannot be opened for another reason.
    explicit Db(const std::filesystem::path& file);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    template <class... A>
    Stmt Query(std::string_view sql, const A&... args) {
        Stmt stmt = Prepare(sql);
        int index = 0;
        (stmt.Bind(++index, args), ...);
        return stmt;
    }
    // Runs a statement to its end; returns the rows it changed.
    template <class... A>
    int Run(std::string_view sql, const A&... args) {
        Stmt stmt = Query(sql, args...);
        while (stmt.Step()) {
        }
        return sqlite3_changes(db_);
    }
    // The first column of the first row, or nothing.
    template <class... A>
    std::optional<std::int64_t> Int(std::string_view sql, const A&... args) {
        Stmt stmt = Query(sql, args...);
        if (!stmt.Step()) return std::nullopt;
        return stmt.Int(0);
    }
    template <class... A>
    std::optional<std::string> Text(std::string_view sql, const A&... args) {
        Stmt stmt = Query(sql, args...);
        if (!stmt.Step()) return std::nullopt;
        return stmt.Text(0);
    }
    void Exec(const std::string& script);  // several statements, no values

    void Begin() { Exec("BEGIN IMMEDIATE"); }
    void Commit() { Exec("COMMIT"); }
    void Rollback();

    std::string Error() const;
    sqlite3* Handle() const { return db_; }

private:
    Stmt Prepare(std::string_view sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace server

// The preferences store: small typed values (int, float, string) by key, kept in an SQLite
// file in the data folder. Each value keeps its type; reading it as another type gives the
// caller's default. Writes are visible at once but reach the disk only at Save() (one
// transaction) or a clean Close(), so a crash loses at most the writes since the last Save,
// never the file. A write of the value a key already holds changes nothing and is not saved.
//
// Beside the file stands its last good copy ("<name>.backup", made with SQLite's online backup at
// a clean Close and after a Save once BackupInterval has passed since the last copy). A file that
// is empty or not a readable store is moved aside and the copy restored; only without a usable
// copy does a fresh store start. Recovery() tells which happened, for the player to be told.
// Main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/DataFolder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What opening the store had to do.
enum class PrefsRecovery {
    None,                // the file opened as it was, or there was none and no copy either (a new player)
    RestoredFromBackup,  // the file was missing, empty or unreadable; the last good copy took its place
    StartedOver,         // the file was empty or unreadable and no usable copy was there
};

class PrefsStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::minutes BackupInterval{5};

    // Never fails outright: if the file cannot be opened at all the error is logged and the
    // store keeps values in memory only (IsOpen() is false, Save() returns false). `clock`
    // paces the copies (the steady clock when empty).
    explicit PrefsStore(const DataFolder& folder, std::string_view fileName = "prefs.db", Clock clock = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // True when the key did not hold this value (of this type) before.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // The value as text whatever its type (an int or float as its shortest decimal); none when
    // the key holds nothing.
    std::optional<std::string> ValueText(std::string_view key) const;
    // True when there was a value to delete.
    bool DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last Save in one transaction. On failure the error is
    // logged, false is returned and the changes stay pending for the next Save.
    bool Save();
    // Saves pending changes and closes the file; later writes stay in memory.
    void Close();

    // Writes the last good copy of what was last saved. False (and logged) when it cannot.
    bool Backup();

    bool IsOpen() const { return db_ != nullptr; }
    // Changes not yet saved.
    bool HasUnsaved() const { return !dirty_.empty() || clearOnSave_; }
    const std::filesystem::path& FilePath() const { return path_; }
    std::filesystem::path BackupPath() const { return path_.string() + ".backup"; }
    PrefsRecovery Recovery() const { return recovery_; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Corrupt, Failed };

    void Open();
    OpenResult TryOpen(std::string& cause);
    OpenResult CreateOrCheckSchema(std::string& cause);
    OpenResult LoadValues(std::string& cause);
    bool CreateFile(std::string& cause) const;
    OpenResult RestoreBackup(std::string& cause);
    void CloseHandle();
    bool WriteChanges();
    bool Set(std::string_view key, Value value);

    std::filesystem::path path_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastBackup_;
    PrefsRecovery recovery_ = PrefsRecovery::None;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    std::map<std::string, Value, std::less<>> values_;
    // Keys set or deleted since the last Save; a key absent from values_ is a pending delete.
    std::set<std::string, std::less<>> dirty_;
    bool clearOnSave_ = false;
};

}  // namespace engine

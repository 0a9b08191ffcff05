/*
 * Routes an action path through a fixed table to a member handler and turns the outcome, including
 * anything thrown, into an Answer, and also holds the schema, the clock, the settings and the
 * seeding helpers. A request is looked up and size-checked first, then runs under mutex_ inside
 * one transaction that is committed only on a success code. The seeding, archive and inspection
 * calls use the same db_ connection and therefore take the same mutex_. Settings sit behind their
 * own mutex and the clock is an atomic, so code that already holds mutex_ can read both.
 */
#include "server/Backend.h"

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/crypto/Md5.h"

namespace server {

// The schema is created without taking mutex_, because no other thread can hold this object before
// the constructor returns.
Backend::Backend(const std::filesystem::path& database) : db_(database) { CreateSchema(); }

void Backend::CreateSchema() {
    // IF NOT EXISTS lets this run at every start, but it also leaves an existing table as it is: a
    // column added here does not reach a database created earlier. The primary keys carry rules:
    // members is keyed by user_id, so a user is in at most one team, and treasure_claims holds one
    // claim per user, team and start. No foreign keys are declared, so deleting an account or team
    // row does not remove the rows that refer to it.
    db_.Exec(R"SQL(
CREATE TABLE IF NOT EXISTS accounts(
  user_id TEXT PRIMARY KEY, md5 TEXT NOT NULL UNIQUE, country TEXT NOT NULL DEFAULT '',
  record TEXT NOT NULL DEFAULT '{}', saved INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0, rounds INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS accounts_rank ON accounts(level DESC, rounds DESC, md5);
CREATE TABLE IF NOT EXISTS uids(
  uid TEXT NOT NULL, category TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY(uid, category));
CREATE TABLE IF NOT EXISTS mails(
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL, category INTEGER NOT NULL, content TEXT NOT NULL,
  status INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL, data TEXT);
CREATE INDEX IF NOT EXISTS mails_user ON mails(user_id, created);
CREATE TABLE IF NOT EXISTS strategies(
  id TEXT PRIMARY KEY, cycle_index INTEGER NOT NULL, created INTEGER NOT NULL, base_start INTEGER NOT NULL,
  base_end INTEGER NOT NULL, infos TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS teams(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, logo TEXT NOT NULL,
  description TEXT NOT NULL, max_members INTEGER NOT NULL, min_level INTEGER NOT NULL, status INTEGER NOT NULL,
  leader TEXT NOT NULL, country TEXT NOT NULL, score INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS members(
  user_id TEXT PRIMARY KEY, team_id TEXT NOT NULL, joined INTEGER NOT NULL, admin INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS members_team ON members(team_id, joined);
CREATE TABLE IF NOT EXISTS helps(
  user_id TEXT NOT NULL, week INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY(user_id, week));
CREATE TABLE IF NOT EXISTS messages(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, team_id TEXT NOT NULL, category INTEGER NOT NULL,
  sender TEXT NOT NULL, sender_name TEXT NOT NULL, content TEXT NOT NULL, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS messages_team ON messages(team_id, seq);
CREATE TABLE IF NOT EXISTS event_groups(
  id TEXT PRIMARY KEY, category INTEGER NOT NULL, level INTEGER NOT NULL, start INTEGER NOT NULL,
  finish INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS group_members(
  group_id TEXT NOT NULL, user_id TEXT NOT NULL, data TEXT NOT NULL, joined INTEGER NOT NULL,
  PRIMARY KEY(group_id, user_id));
CREATE TABLE IF NOT EXISTS cycle_scores(
  kind INTEGER NOT NULL, cycle INTEGER NOT NULL, subject TEXT NOT NULL, score INTEGER NOT NULL,
  PRIMARY KEY(kind, cycle, subject));
CREATE TABLE IF NOT EXISTS event_points(
  kind INTEGER NOT NULL, start INTEGER NOT NULL, team_id TEXT NOT NULL, user_id TEXT NOT NULL,
  points INTEGER NOT NULL, PRIMARY KEY(kind, start, team_id, user_id));
CREATE TABLE IF NOT EXISTS treasure_claims(
  start INTEGER NOT NULL, team_id TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY(start, team_id, user_id));
CREATE TABLE IF NOT EXISTS counter_saves(
  user_id TEXT NOT NULL, device TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(user_id, device, seq));
CREATE TABLE IF NOT EXISTS archives(
  user_id TEXT PRIMARY KEY, upload_code TEXT NOT NULL, data BLOB NOT NULL, updated INTEGER NOT NULL);
)SQL");
}

const std::vector<Backend::Action>& Backend::Actions() {
    // Built once, on the first call. The version is part of the path and is matched exactly, so
    // "v1/userLogin" does not find "v2/userLogin". An entry with a null handler must carry a
    // layout, because Handle walks that string without checking it for null.
    static const std::vector<Action> actions = {
        {"v1/userRegister", &Backend::UserRegister},
        {"v1/userUidLogin", &Backend::UserUidLogin},
        {"v2/userLogin", &Backend::UserLogin},
        {"v2/userSaveData", &Backend::UserSaveData},
        {"v1/userOverrideData", &Backend::UserOverrideData},
        {"v2/queryUserData", &Backend::QueryUserData},
        {"v1/userBind", &Backend::UserBind},
        {"v2/deleteUser", &Backend::DeleteUser},
        {"v7/launch", &Backend::Launch},
        {"v1/readUserEmail", &Backend::ReadUserEmail},
        {"v1/completeUserEmail", &Backend::CompleteUserEmail},
        {"v1/multiCompleteUserEmail", &Backend::MultiCompleteUserEmail},
        {"v2/queryUserEmail", &Backend::QueryUserEmail},
        {"v1/queryServerTime", &Backend::QueryServerTime},
        {"v4/queryTopInfo", &Backend::QueryTopInfo},
        {"v1/queryCycleTopInfo", &Backend::QueryCycleTopInfo},
        {"v1/queryFameInfo", &Backend::QueryFameInfo},
        {"v3/joinGroup", &Backend::JoinGroup},
        {"v3/queryGroup", &Backend::QueryGroup},
        {"v2/saveDataToGroup", &Backend::SaveDataToGroup},
        {"v1/createTeam", &Backend::CreateTeam},
        {"v1/editTeam", &Backend::EditTeam},
        {"v2/joinTeam", &Backend::JoinTeam},
        {"v1/leaveTeam", &Backend::LeaveTeam},
        {"v1/kickTeamMember", &Backend::KickTeamMember},
        {"v2/queryTeam", &Backend::QueryTeam},
        {"v3/queryTeamInfo", &Backend::QueryTeamInfo},
        {"v2/searchTeam", &Backend::SearchTeam},
        {"v3/queryTeamMsg", &Backend::QueryTeamMsg},
        {"v2/chatInTeam", &Backend::ChatInTeam},
        {"v3/applyHelpInTeam", &Backend::ApplyHelpInTeam},
        {"v1/givingLifeInTeam", &Backend::GivingLifeInTeam},
        {"v1/addTeamAdmin", &Backend::AddTeamAdmin},
        {"v1/removeTeamAdmin", &Backend::RemoveTeamAdmin},
        {"v1/sendTeamWelfareMsg", &Backend::SendTeamWelfareMsg},
        {"v1/receiveWelfareTeamMsg", &Backend::ReceiveWelfareTeamMsg},
        {"v1/queryTeamBattleInfo", &Backend::QueryTeamBattleInfo},
        {"v1/queryHistoryTeamBattleInfo", &Backend::QueryHistoryTeamBattleInfo},
        {"v1/queryTeamTreasureInfo", &Backend::QueryTeamTreasureInfo},
        {"v1/queryHistoryTeamTreasureInfo", &Backend::QueryHistoryTeamTreasureInfo},
        {"v1/completeTeamTreasure", &Backend::CompleteTeamTreasure},
        {"v1/queryUserTeamData", &Backend::QueryUserTeamData},
        // Not offered: read in full, then refused.
        {"v3/queryGroupByCode", nullptr, "isllii"},
        {"v1/joinSeniorGroup", nullptr, "issi"},
        {"v1/querySeniorGroup", nullptr, "issi"},
        {"v1/saveDataSeniorGroup", nullptr, "isssi"},
        {"v1/completeAwardSeniorGroup", nullptr, "issi"},
        {"v1/queryVersionUpdateInfo", nullptr, "iisss"},
        {"v1/queryConfigInfo", nullptr, "iisssP"},
        {"v1/weChatQuerySession", nullptr, "s"},
        {"v1/createTransaction", nullptr, "ssi"},
        {"v1/queryTransaction", nullptr, "ss"},
        {"v1/queryMultiTransaction", nullptr, "sS"},
    };
    return actions;
}

// Also true for the actions that are listed but not offered. It needs no lock, since the table is
// constant once built.
bool Backend::IsKnownAction(std::string_view action) {
    const auto& actions = Actions();
    return std::any_of(actions.begin(), actions.end(), [&](const Action& a) { return action == a.Path; });
}

Answer Backend::Handle(std::string_view action, std::span<const std::uint8_t> body) {
    const auto& actions = Actions();
    auto found = std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return action == a.Path; });
    if (found == actions.end()) return Answer::Failure(kUnknownAction);
    // Both early refusals come before the lock and the transaction, so they neither wait for a
    // running request nor touch the database. A body of exactly kMaxBodyBytes is still accepted.
    if (body.size() > kMaxBodyBytes) return Answer::Failure(kTooLarge);

    // Held through commit or rollback. The connection is shared, so a statement from another
    // thread would otherwise land inside this transaction and share its fate.
    std::lock_guard lock(mutex_);
    try {
        db_.Begin();
        Body reader(body);
        // The project id leads every body and is consumed here, so handlers and layouts describe
        // only what follows it.
        if (reader.Str().empty()) throw RequestError(kBadValue, "the project id is empty");
        Answer answer;
        if (found->Run) {
            (this->*found->Run)(reader, answer);
        } else {
            // One read per letter, in order: "ssi" takes two texts and then an int32. An error the
            // reader raises on the way is answered in place of kNotOffered.
            for (const char* c = found->Layout; *c; ++c) {
                switch (*c) {
                    case 's': reader.Str(); break;
                    case 'i': reader.I32(); break;
                    case 'l': reader.I64(); break;
                    case 'I': reader.I32List(); break;
                    case 'S': reader.StrList(); break;
                    case 'P': reader.Pairs(); break;
                }
            }
            reader.Finish();
            throw RequestError(kNotOffered, "not offered");
        }
        // Runs before the commit, so if it throws, the handler's writes are undone as well.
        reader.Finish();
        // A handler can refuse in two ways: by throwing, or by returning with another code set on
        // the answer. The second ends here, where its writes are rolled back but the answer it
        // built is still returned.
        if (answer.code() == kOk || answer.code() == kSaved) db_.Commit();
        else db_.Rollback();
        return answer;
    } catch (const RequestError& e) {
        // A refusal may come from deep inside a handler, after some rows were written; the
        // rollback removes them before the code is sent.
        db_.Rollback();
        return Answer::Failure(e.code());
    } catch (const std::exception& e) {
        db_.Rollback();
        // The reply carries only kInternal; the exception's text goes to the log.
        engine::Log::Error(std::string("local backend: ") + std::string(action) + " failed: " + e.what());
        return Answer::Failure(kInternal);
    }
}

std::int64_t Backend::Now() const {
    std::int64_t fixed = fixedNow_.load();
    // Any negative value selects the system clock, so 0 is a valid fixed time. Once a time is
    // fixed it stands still until it is set or advanced again.
    if (fixed >= 0) return fixed;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Settings Backend::GetSettings() const {
    // Returns a copy made under settingsMutex_, so a caller never sees half of an update. The
    // mutex is separate from mutex_ because requests read settings while holding that one, and
    // std::mutex cannot be locked twice by the same thread.
    std::lock_guard lock(settingsMutex_);
    return settings_;
}

void Backend::SetSettings(const Settings& settings) {
    std::lock_guard lock(settingsMutex_);
    settings_ = settings;
}

Settings Backend::S() const { return GetSettings(); }

std::string Backend::NewId() {
    unsigned char bytes[16];
    // Sixteen random bytes become 32 lowercase hex digits, high half first: the byte 0xA7 adds
    // "a7". A failing generator throws, so no id is ever made from unfilled bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random generator failed");
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

std::string Backend::AddUser(const UserSeed& user) {
    std::lock_guard lock(mutex_);
    // Account, uid and record go in together. If the uids insert throws, for instance because the
    // uid is already taken in that category, the account row is rolled back too and the caller
    // gets the exception.
    db_.Begin();
    try {
        std::string id = NewId();
        db_.Run("INSERT INTO accounts(user_id, md5, country, created) VALUES(?,?,?,?)", id, engine::Md5Hex(id),
                user.Country, Now());
        if (!user.Uid.empty()) db_.Run("INSERT INTO uids(uid, category, user_id) VALUES(?,?,?)", user.Uid, "deviceId", id);
        Account account = LoadAccount(id);
        // A record that is not a JSON object, such as an array or null, is replaced by an empty
        // object.
        account.Record = user.Record.is_object() ? user.Record : engine::Json::object();
        StoreRecord(account);
        // The insert above leaves saved at its column default of 0.
        db_.Run("UPDATE accounts SET saved = 1 WHERE user_id = ?", id);
        db_.Commit();
        return id;
    } catch (...) {
        db_.Rollback();
        throw;
    }
}

std::string Backend::AddMail(const std::string& userId, std::int32_t category, const std::string& content) {
    std::lock_guard lock(mutex_);
    std::string id = NewId();
    // A single insert is its own transaction, so no Begin is needed. The user id is not checked
    // against accounts, and status starts at 0.
    db_.Run("INSERT INTO mails(id, user_id, category, content, status, created) VALUES(?,?,?,?,0,?)", id, userId,
            category, content, Now());
    return id;
}

void Backend::AddStrategy(const StrategySeed& strategy) {
    std::lock_guard lock(mutex_);
    engine::Json infos = engine::Json::array();
    // Each info is a text and is added as a JSON string, so infos holds an array of strings that
    // themselves contain JSON; a reader has to parse twice to reach the fields.
    for (const auto& info : strategy.InfoList) infos.push_back(info);
    // Adding a strategy whose id exists replaces the whole row, so seeding the same one again
    // leaves no duplicate.
    db_.Run("INSERT OR REPLACE INTO strategies(id, cycle_index, created, base_start, base_end, infos) VALUES(?,?,?,?,?,?)",
            strategy.Id, strategy.CycleIndex, strategy.CreateTime, strategy.BaseStartTime, strategy.BaseEndTime,
            engine::JsonDump(infos));
}

// Takes no lock itself, because the Add methods lock mutex_ and it is not recursive. Each entry is
// therefore committed on its own, and an exception midway leaves the earlier entries in place.
void Backend::Seed(const engine::Json& seed) {
    std::map<std::string, std::string> byUid;
    for (const auto& u : seed.value("users", engine::Json::array())) {
        UserSeed user;
        user.Uid = u.value("uid", "");
        user.Country = u.value("country", "");
        user.Record = u.value("record", engine::Json::object());
        // Remembers the new id so that the mails below can name their user by uid, which is why
        // users are seeded first. Users without a uid share the key "", where the last one wins.
        byUid[user.Uid] = AddUser(user);
    }
    for (const auto& s : seed.value("strategies", engine::Json::array())) {
        StrategySeed strategy;
        strategy.Id = s.value("id", "");
        strategy.CycleIndex = s.value("cycleIndex", 0);
        strategy.CreateTime = s.value("createTime", std::int64_t{0});
        strategy.BaseStartTime = s.value("baseStartTime", std::int64_t{0});
        strategy.BaseEndTime = s.value("baseEndTime", std::int64_t{0});
        for (const auto& info : s.value("strategyInfoList", engine::Json::array()))
            strategy.InfoList.push_back(info.is_string() ? info.get<std::string>() : engine::JsonDump(info));
        if (!strategy.Id.empty()) AddStrategy(strategy);
    }
    for (const auto& m : seed.value("mails", engine::Json::array())) {
        auto user = byUid.find(m.value("uid", ""));
        // Only uids from this same seed are known here; a mail for any other uid is skipped.
        if (user != byUid.end()) AddMail(user->second, m.value("category", 1), m.value("content", ""));
    }
}

std::string Backend::IntegrityCheck() {
    std::lock_guard lock(mutex_);
    return db_.Text("PRAGMA integrity_check").value_or("no answer");
}

std::int64_t Backend::CyclePoints(const std::string& userId) {
    std::lock_guard lock(mutex_);
    // Rows are keyed by the start of their week, so points from an earlier week do not match and
    // the answer falls back to 0.
    return db_.Int("SELECT score FROM cycle_scores WHERE kind = 1 AND cycle = ? AND subject = ?", WeekStart(Now()), userId)
        .value_or(0);
}

std::string Backend::Checksum() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> tables;
    // The names are collected, in a fixed order, before any table is read. The list includes
    // SQLite's own sqlite_sequence, which exists because messages uses AUTOINCREMENT, so a change
    // to that counter alters the digest too.
    for (Stmt s = db_.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); s.Step();)
        tables.push_back(s.Text(0));
    std::string all;
    for (const auto& table : tables) {
        sqlite3_stmt* stmt = nullptr;
        // Rowid order makes the digest repeatable for unchanged data. It requires that no table is
        // declared WITHOUT ROWID.
        std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db_.Handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) continue;
        all += table + "\n";
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The byte count is asked for after the text conversion, so it fits the converted
                // value, and passing it keeps zero bytes inside a blob. A NULL is written as the
                // six characters "<null>", which sets it apart from an empty text.
                all.append(text ? text : "<null>", text ? sqlite3_column_bytes(stmt, c) : 6);
                // The separator keeps column borders visible: "ab","c" and "a","bc" would
                // otherwise give the same digest.
                all += '\x1f';
            }
            all += '\n';
        }
        sqlite3_finalize(stmt);
    }
    return engine::Md5Hex(all);
}

std::int32_t Backend::UploadArchive(const std::string& userId, const std::string& uploadCode, const std::string& data) {
    // Size and encoding are checked before the lock, so a refused upload does not hold up
    // requests. The limit is inclusive: with the default of 4u << 20, 4194304 bytes pass and one
    // more is refused.
    if (data.size() > S().MaxArchiveBytes) return kTooLarge;
    if (!IsValidUtf8(userId) || !IsValidUtf8(uploadCode)) return kBadValue;
    std::lock_guard lock(mutex_);
    try {
        if (!db_.Int("SELECT 1 FROM accounts WHERE user_id = ?", userId)) return kUnknownId;
        // user_id is the primary key, so a new upload replaces the user's previous archive and its
        // code. The data is bound as a blob and, unlike the two texts, is not checked for UTF-8.
        db_.Run("INSERT OR REPLACE INTO archives(user_id, upload_code, data, updated) VALUES(?,?,?,?)", userId,
                uploadCode, Blob{data}, Now());
        return kOk;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("local backend: archive upload failed: ") + e.what());
        return kInternal;
    }
}

std::int32_t Backend::DownloadArchive(const std::string& userId, std::string& uploadCode, std::string& data) {
    std::lock_guard lock(mutex_);
    try {
        Stmt s = db_.Query("SELECT upload_code, data FROM archives WHERE user_id = ?", userId);
        // kUnknownId covers both an unknown user and a known one who has uploaded nothing. The
        // output arguments are left untouched in that case.
        if (!s.Step()) return kUnknownId;
        uploadCode = s.Text(0);
        data = s.Text(1);
        return kOk;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("local backend: archive download failed: ") + e.what());
        return kInternal;
    }
}

}  // namespace server

// Accounts, records and memberships as every family of actions reads them.
#include "engine/crypto/Md5.h"
#include "server/Backend.h"

namespace server {

Backend::Account Backend::LoadAccount(const std::string& userId) {
    Account account;
    Stmt s = db_.Query("SELECT md5, country, record FROM accounts WHERE user_id = ?", userId);
    if (!s.Step()) return account;
    account.UserId = userId;
    account.Md5 = s.Text(0);
    account.Country = s.Text(1);
    engine::JsonParseResult parsed = engine::JsonParse(s.Text(2));
    account.Record = parsed.Ok() && parsed.Value.is_object() ? parsed.Value : engine::Json::object();
    account.Exists = true;
    return account;
}

Backend::Account Backend::RequireAccount(const std::string& userId) {
    Account account = LoadAccount(userId);
    if (!account.Exists) throw RequestError(kUnknownId, "unknown user");
    return account;
}

std::optional<std::string> Backend::UserByMd5(const std::string& md5) {
    return db_.Text("SELECT user_id FROM accounts WHERE md5 = ?", md5);
}

void Backend::StoreRecord(const Account& account) {
    auto number = [&](const char* key) -> std::int64_t {
        auto it = account.Record.find(key);
        return it != account.Record.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    };
    db_.Run("UPDATE accounts SET record = ?, level = ?, rounds = ? WHERE user_id = ?", engine::JsonDump(account.Record),
            number("CurLevel"), number("RoundCompCnt"), account.UserId);
}

std::string Backend::SavedData(const Account& account) {
    if (!db_.Int("SELECT saved FROM accounts WHERE user_id = ?", account.UserId).value_or(0)) return {};
    engine::Json envelope = engine::Json::object();
    envelope["userData"] = account.Record;
    return engine::JsonDump(envelope);
}

void Backend::WriteUserInfo(Answer& answer, const Account& account) {
    auto& w = answer.Top();
    w.WriteArrayHeader(2);
    w.WriteString(account.UserId);
    w.WriteString(SavedData(account));
}

std::string Backend::Name(const Account& account) const {
    auto it = account.Record.find("Name");
    return it != account.Record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int32_t Backend::Level(const Account& account) const {
    auto it = account.Record.find("CurLevel");
    return it != account.Record.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

engine::Json Backend::RowRecord(const Account& account) {
    std::string teamId, teamName;
    if (auto member = MemberOf(account.UserId)) {
        teamId = member->TeamId;
        if (auto team = LoadTeam(teamId)) teamName = team->Name;
    }
    return RowRecord(account.Record, teamId, teamName, WeeklyHelps(account.UserId));
}

engine::Json Backend::RowRecord(engine::Json record, const std::string& teamId, const std::string& teamName,
                                std::int32_t weeklyHelps) {
    for (const char* counter : {"BattleCnt", "TeamTreasureCnt", "CRScore"}) record.erase(counter);
    record["TeamId"] = teamId;
    record["TeamName"] = teamName;
    record["weeklyHelps"] = weeklyHelps;
    return record;
}

std::optional<Backend::Member> Backend::MemberOf(const std::string& userId) {
    Stmt s = db_.Query("SELECT team_id, joined, admin FROM members WHERE user_id = ?", userId);
    if (!s.Step()) return std::nullopt;
    return Member{userId, s.Text(0), s.Int(1), s.Int(2) != 0};
}

std::optional<Backend::Team> Backend::LoadTeam(const std::string& teamId) {
    Stmt s = db_.Query(
        "SELECT name, logo, description, leader, country, max_members, min_level, status, score FROM teams WHERE id = ?",
        teamId);
    if (!s.Step()) return std::nullopt;
    Team team;
    team.Id = teamId;
    team.Name = s.Text(0);
    team.Logo = s.Text(1);
    team.Description = s.Text(2);
    team.Leader = s.Text(3);
    team.Country = s.Text(4);
    team.MaxMembers = static_cast<std::int32_t>(s.Int(5));
    team.MinLevel = static_cast<std::int32_t>(s.Int(6));
    team.Status = static_cast<std::int32_t>(s.Int(7));
    team.Score = s.Int(8);
    return team;
}

std::vector<Backend::Member> Backend::Members(const std::string& teamId) {
    std::vector<Member> out;
    for (Stmt s = db_.Query("SELECT user_id, joined, admin FROM members WHERE team_id = ? ORDER BY joined, user_id",
                            teamId);
         s.Step();)
        out.push_back({s.Text(0), teamId, s.Int(1), s.Int(2) != 0});
    return out;
}

std::int64_t Backend::WeekStart(std::int64_t at) const {
    constexpr std::int64_t day = 86400000;
    std::int64_t days = at >= 0 ? at / day : (at - day + 1) / day;
    std::int64_t weekday = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; 0 is Monday
    return (days - weekday) * day;
}

std::int32_t Backend::WeeklyHelps(const std::string& userId) {
    return static_cast<std::int32_t>(
        db_.Int("SELECT count FROM helps WHERE user_id = ? AND week = ?", userId, WeekStart(Now())).value_or(0));
}

}  // namespace server

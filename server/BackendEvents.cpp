// The team events: the battle (Friday 08:00 UTC for three days) and the treasure (Monday 08:00 UTC
// for four days). Members earn points with their saves; who joined a team after an event began
// is banned from that event, and their points do not count.
#include <charconv>

#include "server/Backend.h"

namespace server {
namespace {

constexpr std::int64_t kHour = 3600ll * 1000, kDay = 24 * kHour, kWeek = 7 * kDay;
constexpr int kBattle = 1, kTreasure = 2;

std::string BattleId(std::int64_t start) { return "battle-" + std::to_string(start); }
std::string TreasureId(std::int64_t start, const std::string& teamId) {
    return "treasure-" + std::to_string(start) + "-" + teamId;
}

// The start that an id names, when it is well formed.
std::optional<std::int64_t> ParseStart(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Backend::EventWindow Backend::BattleAt(std::int64_t at) const {
    std::int64_t friday = WeekStart(at) + 4 * kDay + 8 * kHour;
    std::int64_t start = at >= friday ? friday : friday - kWeek;
    return {start, start + 3 * kDay};
}

Backend::EventWindow Backend::TreasureAt(std::int64_t at) const {
    std::int64_t monday = WeekStart(at) + 8 * kHour;
    std::int64_t start = at >= monday ? monday : monday - kWeek;
    return {start, start + 4 * kDay};
}

bool Backend::Banned(const Member& member, const EventWindow& window) const { return member.Joined >= window.Start; }

void Backend::CreditIncrements(const Account& account, std::int64_t battle, std::int64_t treasure, std::int64_t score) {
    std::int64_t now = Now();
    auto member = MemberOf(account.UserId);
    auto credit = [&](int kind, const EventWindow& window, std::int64_t points) {
        if (points <= 0 || !member || now >= window.End || Banned(*member, window)) return;
        db_.Run("INSERT INTO event_points(kind, start, team_id, user_id, points) VALUES(?,?,?,?,?) "
                "ON CONFLICT(kind, start, team_id, user_id) DO UPDATE SET points = points + excluded.points",
                kind, window.Start, member->TeamId, account.UserId, points);
    };
    credit(kBattle, BattleAt(now), battle);
    credit(kTreasure, TreasureAt(now), treasure);
    if (score <= 0) return;
    auto add = [&](int kind, const std::string& subject) {
        db_.Run("INSERT INTO cycle_scores(kind, cycle, subject, score) VALUES(?,?,?,?) "
                "ON CONFLICT(kind, cycle, subject) DO UPDATE SET score = score + excluded.score",
                kind, WeekStart(now), subject, score);
    };
    add(1, account.UserId);
    if (member) {
        add(2, member->TeamId);
        db_.Run("UPDATE teams SET score = score + ? WHERE id = ?", score, member->TeamId);
    }
}

void Backend::WriteBattle(Answer& answer, const Member& member, const EventWindow& window) {
    std::int64_t now = Now();
    std::vector<std::pair<std::string, std::int64_t>> teams;
    bool ownListed = false;
    for (Stmt s = db_.Query("SELECT team_id, SUM(points) AS total FROM event_points WHERE kind = 1 AND start = ? "
                            "AND team_id IN (SELECT id FROM teams) GROUP BY team_id ORDER BY total DESC, team_id LIMIT ?",
                            window.Start, S().RankRowCount);
         s.Step();) {
        teams.emplace_back(s.Text(0), s.Int(1));
        ownListed = ownListed || teams.back().first == member.TeamId;
    }
    if (!ownListed) teams.emplace_back(member.TeamId, 0);

    answer.Top().WriteString(BattleId(window.Start));
    answer.Top().WriteFixedInt64(window.End);
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(std::max<std::int64_t>(0, window.End - now) / 1000));
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(teams.size()));
    for (const auto& [teamId, contribution] : teams) {
        auto team = LoadTeam(teamId);
        engine::Json row = {{"teamId", teamId},
                            {"name", team ? team->Name : std::string()},
                            {"logo", team ? team->Logo : std::string()},
                            {"contribution", contribution}};
        w.WriteString(engine::JsonDump(row));
    }
    std::vector<Member> members = Members(member.TeamId);
    answer.Top().WriteArrayHeader(static_cast<std::uint32_t>(members.size()));
    for (const Member& m : members) {
        Account account = LoadAccount(m.UserId);
        engine::Json record = RowRecord(account);
        record["BattleCnt"] = db_.Int("SELECT points FROM event_points WHERE kind = 1 AND start = ? AND team_id = ? "
                                      "AND user_id = ?",
                                      window.Start, m.TeamId, m.UserId)
                                  .value_or(0);
        w.WriteArrayHeader(3);
        w.WriteString(account.Md5);
        w.WriteBool(Banned(m, window));
        w.WriteString(engine::JsonDump(record));
    }
}

void Backend::WriteTreasure(Answer& answer, const Member& member, const EventWindow& window) {
    std::int64_t now = Now();
    std::vector<Member> members = Members(member.TeamId);
    std::int64_t sum = 0;
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(members.size()));
    for (const Member& m : members) {
        Account account = LoadAccount(m.UserId);
        engine::Json record = RowRecord(account);
        std::int64_t items = db_.Int("SELECT points FROM event_points WHERE kind = 2 AND start = ? AND team_id = ? "
                                     "AND user_id = ?",
                                     window.Start, m.TeamId, m.UserId)
                                 .value_or(0);
        record["TeamTreasureCnt"] = items;
        w.WriteArrayHeader(3);
        w.WriteString(account.Md5);
        w.WriteBool(Banned(m, window));
        w.WriteString(engine::JsonDump(record));
    }
    sum = db_.Int("SELECT COALESCE(SUM(points), 0) FROM event_points WHERE kind = 2 AND start = ? AND team_id = ?",
                  window.Start, member.TeamId)
              .value_or(0);
    Settings settings = S();
    std::int64_t level = std::min<std::int64_t>(settings.TreasureMaxLevel,
                                                1 + sum / std::max(1, settings.TreasureItemsPerLevel));
    answer.Top().WriteString(TreasureId(window.Start, member.TeamId));
    answer.Top().WriteFixedInt64(window.End);
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(std::max<std::int64_t>(0, window.End - now) / 1000));
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(level));
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX)));
}

void Backend::QueryTeamBattleInfo(Body& body, Answer& answer) {
    std::string userId = body.Str();
    RequireAccount(userId);
    WriteBattle(answer, RequireMember(userId), BattleAt(Now()));
}

void Backend::QueryHistoryTeamBattleInfo(Body& body, Answer& answer) {
    std::string battleId = body.Str();
    std::string userId = body.Str();
    RequireAccount(userId);
    Member member = RequireMember(userId);
    std::optional<std::int64_t> start;
    if (battleId.rfind("battle-", 0) == 0) start = ParseStart(std::string_view(battleId).substr(7));
    if (!start || BattleAt(*start).Start != *start || *start > Now()) throw RequestError(kUnknownId, "unknown battle");
    WriteBattle(answer, member, BattleAt(*start));
}

void Backend::QueryTeamTreasureInfo(Body& body, Answer& answer) {
    std::string userId = body.Str();
    RequireAccount(userId);
    WriteTreasure(answer, RequireMember(userId), TreasureAt(Now()));
}


void Backend::QueryHistoryTeamTreasureInfo(Body& body, Answer& answer) {
    std::string treasureId = body.Str();
    std::string userId = body.Str();
    RequireAccount(userId);
    Member member = RequireMember(userId);
    WriteTreasure(answer, member, TreasureOf(treasureId, member));
}

void Backend::CompleteTeamTreasure(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string treasureId = body.Str();
    RequireAccount(userId);
    Member member = RequireMember(userId);
    EventWindow window = TreasureOf(treasureId, member);
    if (Banned(member, window)) throw RequestError(kNotAllowed, "banned from this treasure");
    db_.Run("INSERT OR IGNORE INTO treasure_claims(start, team_id, user_id) VALUES(?,?,?)", window.Start, member.TeamId,
            userId);
    answer.Top().WriteNil();
}

Backend::EventWindow Backend::TreasureOf(const std::string& treasureId, const Member& member) {
    std::optional<std::int64_t> start;
    std::string teamId;
    if (treasureId.rfind("treasure-", 0) == 0) {
        std::string_view rest = std::string_view(treasureId).substr(9);
        size_t dash = rest.find('-');
        if (dash != std::string_view::npos) {
            start = ParseStart(rest.substr(0, dash));
            teamId = std::string(rest.substr(dash + 1));
        }
    }
    if (!start || TreasureAt(*start).Start != *start || *start > Now()) throw RequestError(kUnknownId, "unknown treasure");
    if (teamId != member.TeamId) throw RequestError(kNotAllowed, "another team's treasure");
    return TreasureAt(*start);
}

void Backend::QueryUserTeamData(Body& body, Answer& answer) {
    std::string userId = body.Str();
    RequireAccount(userId);
    auto member = MemberOf(userId);
    if (!member) throw RequestError(kNoTeamData, "not in a team");
    std::int64_t now = Now();
    EventWindow battle = BattleAt(now), treasure = TreasureAt(now);
    bool battleOpen = now < battle.End, treasureOpen = now < treasure.End;
    std::int64_t count = db_.Int("SELECT COUNT(*) FROM members WHERE team_id = ?", member->TeamId).value_or(0);
    auto& w = answer.Top();
    w.WriteArrayHeader(5);
    w.WriteBool(battleOpen);
    w.WriteBool(count < S().BattleMinMembers);
    w.WriteBool(battleOpen && Banned(*member, battle));
    w.WriteBool(treasureOpen);
    w.WriteBool(treasureOpen && Banned(*member, treasure));
}

}  // namespace server

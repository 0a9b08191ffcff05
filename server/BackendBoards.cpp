// Standing boards, weekly cycle boards (from Monday 00:00 UTC), the hall of fame, event groups.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/crypto/Md5.h"
#include "server/Backend.h"

namespace server {
namespace {

// Builds the ranking replies and runs the event groups. The boards follow one path: a query
// returns subjects in board order, the rows are gathered so their count can go into the header,
// and then they are written. A week is identified by its start in milliseconds, so earlier weeks
// are reached by subtracting kWeek from the current start. The group requests meet in WriteGroup,
// which lists the stored players and, when the settings ask for it, adds made-up members computed
// on the spot and not stored. Their progress depends on the group's stored times and the clock
// alone.
constexpr std::int64_t kDay = 86400000, kWeek = 7 * kDay;

// Year and day of the year (0-based) of a UTC day count.
std::pair<int, int> YearAndDay(std::int64_t dayCount) {
    using namespace std::chrono;
    // Day 0 is 1 January 1970. Day 31 is 1 February 1970 and gives {1970, 31}, since 1 January
    // counts as 0.
    sys_days day{days{dayCount}};
    year_month_day date{day};
    sys_days january1{date.year() / January / 1};
    return {static_cast<int>(date.year()), static_cast<int>((day - january1).count())};
}

// Numbers weeks from the one that holds 1 January 1970. That day was a Thursday, so its week began
// three days earlier and gets index 0; Monday 5 January is day 4, and (4 + 3) / 7 gives 1.
std::int32_t FameIndex(std::int64_t weekStart) { return static_cast<std::int32_t>((weekStart + 3 * kDay) / kWeek); }

}  // namespace

// Categories 1 and 2 are players, 4 and 5 teams; the second of each pair keeps to the requester's
// country. The limit from the settings applies to each board.
void Backend::WriteTopBlock(engine::MsgPackWriter& w, const Account& account,
                            const std::vector<std::int32_t>& categories) {
    Settings settings = S();
    w.WriteFixedInt32(settings.RefreshSecond);
    w.WriteMapHeader(static_cast<std::uint32_t>(categories.size()));
    for (std::int32_t category : categories) {
        w.WriteFixedInt32(category);
        std::vector<std::string> ids;
        if (category == 1 || category == 2) {
            // One query for the rows with their teams and helps: the board is the hot path.
            struct PlayerRow {
                std::string Md5, Record, TeamId, TeamName;
                std::int32_t Helps;
            };
            std::vector<PlayerRow> rows;
            // The left joins keep players without a team or without helps this week, and COALESCE
            // turns their missing values into an empty text and 0. The first value of the country
            // test is a switch: 0 lets all countries in, 1 compares. The MD5 settles equal levels
            // and rounds, so tied players keep their order between queries.
            for (Stmt s = db_.Query("SELECT a.md5, a.record, COALESCE(m.team_id, ''), COALESCE(t.name, ''), "
                                    "COALESCE(h.count, 0) FROM accounts a "
                                    "LEFT JOIN members m ON m.user_id = a.user_id LEFT JOIN teams t ON t.id = m.team_id "
                                    "LEFT JOIN helps h ON h.user_id = a.user_id AND h.week = ? "
                                    "WHERE a.saved = 1 AND (? = 0 OR a.country = ?) "
                                    "ORDER BY a.level DESC, a.rounds DESC, a.md5 LIMIT ?",
                                    WeekStart(Now()), category == 2 ? 1 : 0, account.Country, settings.RankRowCount);
                 s.Step();)
                rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), static_cast<std::int32_t>(s.Int(4))});
            w.WriteArrayHeader(static_cast<std::uint32_t>(rows.size()));
            for (const PlayerRow& row : rows) {
                // A record that cannot be read becomes an empty object, so the row still goes out
                // and the number of rows matches the header already written.
                engine::JsonParseResult parsed = engine::JsonParse(row.Record);
                engine::Json record = RowRecord(parsed.Ok() && parsed.Value.is_object() ? parsed.Value : engine::Json::object(),
                                                row.TeamId, row.TeamName, row.Helps);
                w.WriteArrayHeader(4);
                w.WriteString(row.Md5);
                w.WriteString(row.TeamName);
                w.WriteString(row.TeamId);
                w.WriteString(engine::JsonDump(record));
            }
        } else if (category == 4 || category == 5) {
            // Equal scores are ordered by team id, which keeps the board steady between queries.
            for (Stmt s = db_.Query("SELECT id FROM teams WHERE (? = 0 OR country = ?) ORDER BY score DESC, id LIMIT ?",
                                    category == 5 ? 1 : 0, account.Country, settings.RankRowCount);
                 s.Step();)
                ids.push_back(s.Text(0));
            w.WriteArrayHeader(static_cast<std::uint32_t>(ids.size()));
            for (const auto& id : ids) {
                auto team = LoadTeam(id);
                w.WriteArrayHeader(6);
                w.WriteString(team->Id);
                w.WriteString(team->Name);
                w.WriteString(team->Logo);
                w.WriteFixedInt32(static_cast<std::int32_t>(
                    db_.Int("SELECT COUNT(*) FROM members WHERE team_id = ?", id).value_or(0)));
                w.WriteFixedInt32(team->MaxMembers);
                // The score is kept in 64 bits but sent in 32. A score of 3000000000 goes out as
                // 2147483647 instead of wrapping to a negative number.
                w.WriteFixedInt32(static_cast<std::int32_t>(std::min<std::int64_t>(team->Score, INT32_MAX)));
            }
        } else {
            // Category 3 is the one left over, as both callers refuse numbers outside 1 to 5.
            w.WriteArrayHeader(0);  // friends: no social network here
        }
    }
}

// The board numbers are checked before the first value is written, so a refused request leaves no
// partial reply.
void Backend::QueryTopInfo(Body& body, Answer& answer) {
    std::string userId = body.Str();
    body.I32();
    std::vector<std::int32_t> categories = body.I32List();
    Account account = RequireAccount(userId);
    for (std::int32_t category : categories)
        if (category < 1 || category > 5) throw RequestError(kBadValue, "unknown board " + std::to_string(category));
    // The block is two top-level values: the refresh time and the map of boards.
    auto& w = answer.Top();
    // Called for its effect alone: Top() is taken once for each top-level value, and the block
    // written through w holds two.
    answer.Top();
    WriteTopBlock(w, account, categories);
    answer.Top().WriteFixedInt64(Now());
}

std::string Backend::CyclePlayerRow(const std::string& userId, std::int64_t score) {
    // The score comes from the caller and belongs to the cycle shown, while the name, team and
    // record are those of today, also in rows for past weeks.
    Account account = LoadAccount(userId);
    engine::Json record = RowRecord(account);
    // The team is read back from the row record, so the outer fields and "userData" agree. An
    // empty id skips the team lookup and leaves the logo empty.
    std::string teamId = record.value("TeamId", "");
    auto team = teamId.empty() ? std::nullopt : LoadTeam(teamId);
    engine::Json row = {{"teamName", record.value("TeamName", "")},
                        {"logo", team ? team->Logo : std::string()},
                        {"score", score},
                        {"userData", record},
                        {"teamId", teamId},
                        {"md5UserId", account.Md5}};
    return engine::JsonDump(row);
}

std::string Backend::CycleTeamRow(const std::string& teamId, std::int64_t score) {
    // A team that no longer loads gives a row with blanks and zeros instead of an error. The
    // member count is today's, not that of the cycle.
    auto team = LoadTeam(teamId);
    engine::Json row = {{"teamScore", score},
                        {"maxMemberCount", team ? team->MaxMembers : 0},
                        {"teamId", teamId},
                        {"name", team ? team->Name : std::string()},
                        {"logo", team ? team->Logo : std::string()},
                        {"curMemberCount", db_.Int("SELECT COUNT(*) FROM members WHERE team_id = ?", teamId).value_or(0)}};
    return engine::JsonDump(row);
}

// Sends this week's global and regional boards, each with the requester's own place, then the
// winners of past weeks. The same code serves players and teams; the category decides which query,
// row builder and own subject are used.
void Backend::QueryCycleTopInfo(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::int32_t category = body.I32();
    Account account = RequireAccount(userId);
    if (category != 1 && category != 2) throw RequestError(kBadValue, "a cycle board is 1 (players) or 2 (teams)");
    Settings settings = S();
    std::int64_t week = WeekStart(Now());
    bool teams = category == 2;
    // The subject to look for in the board: the user id, or for the team board the id of the
    // player's team. It is empty for a player without a team, which leads to place -1 further
    // down.
    std::string own = account.UserId;
    if (teams) {
        auto member = MemberOf(account.UserId);
        own = member ? member->TeamId : std::string();
    }
    // Subjects of one cycle in board order; regional keeps the requester's country.
    auto ranking = [&](std::int64_t cycle, bool regional, int limit) {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        // Both statements take the same four values in the same order, so one call serves either.
        // The join gives access to the country and also drops subjects whose team or account no
        // longer exists.
        const char* sql =
            teams ? "SELECT c.subject, c.score FROM cycle_scores c JOIN teams t ON t.id = c.subject "
                    "WHERE c.kind = 2 AND c.cycle = ? AND (? = 0 OR t.country = ?) ORDER BY c.score DESC, c.subject LIMIT ?"
                  : "SELECT c.subject, c.score FROM cycle_scores c JOIN accounts a ON a.user_id = c.subject "
                    "WHERE c.kind = 1 AND c.cycle = ? AND (? = 0 OR a.country = ?) ORDER BY c.score DESC, a.md5 LIMIT ?";
        for (Stmt s = db_.Query(sql, cycle, regional ? 1 : 0, account.Country, limit); s.Step();)
            rows.emplace_back(s.Text(0), s.Int(1));
        return rows;
    };
    auto row = [&](const std::string& subject, std::int64_t score) {
        return teams ? CycleTeamRow(subject, score) : CyclePlayerRow(subject, score);
    };

    auto& w = answer.Top();
    w.WriteArrayHeader(4);
    w.WriteFixedInt32(category);
    // The moment the running cycle ends, which is the start of the next week.
    w.WriteFixedInt64(week + kWeek);
    w.WriteArrayHeader(2);
    // Global comes first, then regional. Each board is an array of four: its name, the rows, the
    // own index and the own row.
    for (bool regional : {false, true}) {
        auto rows = ranking(week, regional, settings.RankRowCount);
        w.WriteArrayHeader(4);
        w.WriteString(regional ? "region" : "global");
        w.WriteArrayHeader(static_cast<std::uint32_t>(rows.size()));
        for (const auto& [subject, score] : rows) w.WriteString(row(subject, score));
        // The own place counts every subject ahead, also beyond the rows sent.
        std::int32_t index = -1;
        std::string data;
        // The category doubles as the kind stored with the score: 1 for players, 2 for teams.
        auto mine = own.empty() ? std::nullopt
                                : db_.Int("SELECT score FROM cycle_scores WHERE kind = ? AND cycle = ? AND subject = ?",
                                          category, week, own);
        if (mine) {
            // Repeats the board's query with the limit lifted, so the index follows exactly the
            // same order and country test as the rows sent.
            auto all = ranking(week, regional, INT32_MAX);
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i].first == own) index = static_cast<std::int32_t>(i);
            // A subject can have a score and yet be missing from the list, such as a team from
            // another country on the regional board. Its index then stays -1 and its row empty.
            if (index >= 0) data = row(own, *mine);
        }
        w.WriteFixedInt32(index);
        w.WriteString(data);
    }
    // Past weeks, newest first, without those nobody scored in. Asking for one row is enough to
    // see whether a week has any, and the weeks are gathered first because the header needs their
    // number.
    std::vector<std::int64_t> ended;
    for (int k = 1; k <= settings.MasterCycles; ++k)
        if (!ranking(week - k * kWeek, false, 1).empty()) ended.push_back(week - k * kWeek);
    w.WriteArrayHeader(static_cast<std::uint32_t>(ended.size()));
    for (std::int64_t cycle : ended) {
        // A cycle starts at midnight UTC, so the division gives its exact day count.
        auto [year, day] = YearAndDay(cycle / kDay);
        auto masters = ranking(cycle, false, 3);
        w.WriteArrayHeader(4);
        w.WriteFixedInt32(2);  // weekly cycles
        w.WriteFixedInt32(year);
        // Weeks are counted in blocks of seven days from 1 January, not by the ISO calendar: days
        // 0 to 6 give 1, day 12 gives 2 and day 364 gives 53.
        w.WriteFixedInt32(day / 7 + 1);
        w.WriteArrayHeader(static_cast<std::uint32_t>(masters.size()));
        for (const auto& [subject, score] : masters) w.WriteString(row(subject, score));
    }
}

// Collects the three best players of each ended week, going back as many weeks as the settings
// say. The running week is left out, since k starts at 1.
void Backend::QueryFameInfo(Body& body, Answer& answer) {
    body.I32();
    Settings settings = S();
    std::int64_t week = WeekStart(Now());
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> periods;
    for (int k = 1; k <= settings.FameCycles; ++k) {
        std::vector<std::string> top;
        for (Stmt s = db_.Query("SELECT c.subject FROM cycle_scores c JOIN accounts a ON a.user_id = c.subject "
                                "WHERE c.kind = 1 AND c.cycle = ? ORDER BY c.score DESC, a.md5 LIMIT 3",
                                week - k * kWeek);
             s.Step();)
            top.push_back(s.Text(0));
        // Weeks without players are dropped here, so the map below has no empty entries and its
        // count is right.
        if (!top.empty()) periods.emplace_back(week - k * kWeek, std::move(top));
    }
    auto& w = answer.Top();
    w.WriteMapHeader(static_cast<std::uint32_t>(periods.size()));
    for (const auto& [cycle, top] : periods) {
        // The map is keyed by the running week number and not by a date.
        w.WriteFixedInt32(FameIndex(cycle));
        w.WriteArrayHeader(static_cast<std::uint32_t>(top.size()));
        for (const auto& id : top) {
            Account account = LoadAccount(id);
            // Each player is a map of one entry, from their MD5 to their record, inside an array
            // that keeps the order of places.
            w.WriteMapHeader(1);
            w.WriteString(account.Md5);
            w.WriteString(engine::JsonDump(RowRecord(account)));
        }
    }
}

namespace {

// The event categories with lanes.
constexpr std::int32_t kSkyRaceGroup = 2, kSpaceGroupFirst = 3, kSpaceGroupLast = 5, kRacingGroupFirst = 6,
                       kRacingGroupLast = 8;

// One range is enough because the three race kinds adjoin: 2, then 3 to 5, then 6 to 8. A category
// of another kind cannot be put between them without changing this test.
bool IsRaceGroup(std::int32_t category) { return category >= kSkyRaceGroup && category <= kRacingGroupLast; }

// One row of event_groups with times in milliseconds. WriteGroup fills it by position, so the
// order of the members matters.
struct GroupPeriod {
    std::int32_t Category = 0, Level = 0;
    std::int64_t Start = 0, Finish = 0, Created = 0;
};

// A made-up member's draws, fixed by its group and place among the made-up members, so every
// query shows the same members going on from where they were.
struct FillerDraws {
    // Moves on with each draw, so the sequence of calls is part of the result. An extra draw in
    // the middle would change the later values of every made-up member.
    std::uint64_t state;
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The upper bound is left out: Range(1, 21) gives 1 to 20. It must be greater than the lower
    // one, as an equal bound would mean a division by zero.
    int Range(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low)); }
};

FillerDraws DrawsOf(const std::string& groupId, int index) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the group id and the index
    // The cast keeps bytes above 127 from being widened as negative numbers, which would alter the
    // upper bits of the hash and depend on the platform's char.
    for (char c : groupId + ":" + std::to_string(index)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return FillerDraws{h};
}

// The time a member's count was last raised, as the game writes it ("M/D/YYYY h:mm:ss AM", UTC).
std::string CountTime(std::int64_t millis) {
    const engine::DateTime t = engine::DateTime::FromUnixMilliseconds(millis);
    // On a 12-hour clock both midnight and noon read 12, so a remainder of 0 is printed as 12.
    // Five past midnight on 3 January 2024 becomes "1/3/2024 12:05:00 AM", and 13:00 becomes
    // 1:00:00 PM.
    const int hour = t.Hour() % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", t.Month(), t.Day(), t.Year(), hour == 0 ? 12 : hour,
                  t.Minute(), t.Second(), t.Hour() < 12 ? "AM" : "PM");
    return text;
}

// A made-up member as a game's filler would make it: a "Player_" name with four characters of
// the digits and small letters, the first portrait and a final count from 1 to 20. The count
// grows evenly from the group's creation to the member's own finish, between a twentieth of the
// time left and all of it (at least half an hour), so some rivals win early and some late.
std::pair<std::string, std::string> FillerRow(const std::string& groupId, const GroupPeriod& period, int index,
                                              std::int64_t now) {
    // The draws are taken in a fixed order: four for the name, one for the final count, one for
    // the duration. The current time is not drawn from, so it moves the count but not who the
    // member is.
    FillerDraws draws = DrawsOf(groupId, index);
    static constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = "Player_";
    for (int i = 0; i < 4; ++i) name += kAlphabet[static_cast<std::size_t>(draws.Range(0, static_cast<int>(kAlphabet.size())))];
    const int total = draws.Range(1, 21);
    // Measured from the creation of the group and not from the start of the event. It is 0 for a
    // group made after the period ended.
    const std::int64_t left = std::max<std::int64_t>(period.Finish - period.Created, 0);
    // The draw is a percentage from 5 to 100. With 10 hours left, 40 gives 4 hours, while with 2
    // hours left, 5 would give 6 minutes and is raised to 30. The minimum also keeps the divisor
    // below from being 0.
    const std::int64_t span = std::max<std::int64_t>(left * draws.Range(5, 101) / 100, 30ll * 60 * 1000);
    // Stops at the end of the period and at the member's own finish. If 10 minutes were left and
    // the span is 30, a member with a final count of 12 ends at 4.
    const std::int64_t elapsed = std::clamp<std::int64_t>(std::min(now, period.Finish) - period.Created, 0, span);
    // Rounded down, so a step shows once it is fully reached: with a total of 8 over 4 hours, the
    // count is 2 after one hour. The product is taken in 64 bits, as milliseconds times the total
    // can exceed 32.
    const int count = static_cast<int>(static_cast<std::int64_t>(total) * elapsed / span);
    // When the count reached its present value: the earliest moment it was that high.
    const std::int64_t reached = period.Created + (count == 0 ? 0 : (span * count + total - 1) / total);

    engine::Json record = {{"Name", name}, {"PortraitId", 0}};
    // The category decides which member carries the count. The race kinds add the time it was
    // reached, the other two do not.
    switch (period.Category) {
        case 0: record["RoundCompCnt"] = count; break;
        case 1: record["CupCnt"] = count; break;
        case kSkyRaceGroup:
            record["SkyRaceCnt"] = count;
            record["SkyRaceTime"] = CountTime(reached);
            break;
        default:
            if (period.Category <= kSpaceGroupLast) {
                record["SpaceMissionCnt"] = count;
                record["SpaceMissionTime"] = CountTime(reached);
            } else {
                record["RacingCnt"] = count;
                record["RacingTime"] = CountTime(reached);
            }
    }
    // The prefix and the index make the hashed text differ from a plain user id, from which the
    // players' MD5 is made. The key stays the same in each reply, so a client can follow a made-up
    // member from one query to the next.
    return {engine::Md5Hex("filler:" + groupId + ":" + std::to_string(index)), engine::JsonDump(record)};
}

}  // namespace

// Event groups: one group per category and event period for each player, filled up to the group
// size in the order players join; made-up members after the players when the setting asks.
void Backend::JoinGroup(Body& body, Answer& answer) {
    body.I32();
    std::string userId = body.Str();
    std::int64_t start = body.I64();
    std::int64_t finish = body.I64();
    std::string data = body.Str();
    std::int32_t category = body.I32();
    std::int32_t level = body.I32();
    RequireAccount(userId);
    if (finish < start) throw RequestError(kBadValue, "the period ends before it starts");
    // Parsed as a check alone; the text is stored as it was sent.
    engine::JsonParseResult parsed = engine::JsonParse(data);
    if (!parsed.Ok() || !parsed.Value.is_object()) throw RequestError(kBadValue, "member data is a JSON object");
    // A member's group of a period is kept per level: a race's next stage is a group of its own.
    auto groupId = db_.Text("SELECT g.id FROM group_members m JOIN event_groups g ON g.id = m.group_id "
                            "WHERE m.user_id = ? AND g.category = ? AND g.level = ? AND g.start = ? AND g.finish = ?",
                            userId, category, level, start, finish);
    // Joining again refreshes the member's data and stays in the same group, so a repeated request
    // does not take a second place.
    if (groupId) {
        db_.Run("UPDATE group_members SET data = ? WHERE group_id = ? AND user_id = ?", data, *groupId, userId);
    } else {
        // Picks the oldest group of exactly this category, level and period that has room. With a
        // capacity of 5, a group of four takes the next player and the one after that opens a new
        // group. Made-up members have no rows here, so they do not hold places against real
        // players.
        groupId = db_.Text("SELECT g.id FROM event_groups g WHERE g.category = ? AND g.level = ? AND g.start = ? AND "
                           "g.finish = ? AND (SELECT COUNT(*) FROM group_members m WHERE m.group_id = g.id) < ? "
                           "ORDER BY g.created, g.id LIMIT 1",
                           category, level, start, finish, GroupCapacity(category, level));
        if (!groupId) {
            groupId = NewId();
            // The creation time stored here is where the progress of the made-up members begins.
            db_.Run("INSERT INTO event_groups(id, category, level, start, finish, created) VALUES(?,?,?,?,?,?)",
                    *groupId, category, level, start, finish, Now());
        }
        db_.Run("INSERT INTO group_members(group_id, user_id, data, joined) VALUES(?,?,?,?)", *groupId, userId, data,
                Now());
    }
    WriteGroup(answer, *groupId);
}

// JoinGroup uses this to decide when a group is full and WriteGroup to decide how far to fill it,
// so both have to get the same answer. A smaller group size in the settings wins over the number
// of lanes.
int Backend::GroupCapacity(std::int32_t category, std::int32_t level) const {
    const int size = S().GroupSize;
    // The race lanes: the sky race and the space mission five, racing five, four and three by stage.
    if (category == kSkyRaceGroup || (category >= kSpaceGroupFirst && category <= kSpaceGroupLast))
        return std::min(size, 5);
    // The stage may come from the category or from the level, and the higher one counts. Category
    // 6 at level 0 gives 5 lanes, category 6 at level 1 gives 4, and category 8 at level 0 gives
    // 3. The clamp keeps higher levels at 3.
    if (category >= kRacingGroupFirst && category <= kRacingGroupLast)
        return std::min(size, 5 - std::clamp(std::max(category - kRacingGroupFirst, level), 0, 2));
    return size;
}

// Writes three top-level values: the group id, a map from MD5 to member data, and the level.
// JoinGroup and QueryGroup share it, so both replies have the same form.
void Backend::WriteGroup(Answer& answer, const std::string& groupId) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (Stmt s = db_.Query("SELECT a.md5, m.data FROM group_members m JOIN accounts a ON a.user_id = m.user_id "
                            "WHERE m.group_id = ? ORDER BY m.joined, a.md5",
                            groupId);
         s.Step();)
        rows.emplace_back(s.Text(0), s.Text(1));
    if (S().GroupFillers) {
        Stmt g = db_.Query("SELECT category, level, start, finish, created FROM event_groups WHERE id = ?", groupId);
        if (g.Step()) {
            const GroupPeriod period{static_cast<std::int32_t>(g.Int(0)), static_cast<std::int32_t>(g.Int(1)), g.Int(2),
                                     g.Int(3), g.Int(4)};
            const int capacity = GroupCapacity(period.Category, period.Level);
            // A race is filled to its last lane, other groups up to the number in the settings but
            // not beyond their capacity.
            const int size = IsRaceGroup(period.Category) ? capacity : std::min(capacity, S().GroupFillTo);
            // The index counts made-up members and not places in the list. With a size of 5 and
            // two players, numbers 0, 1 and 2 are shown; when a third player joins, number 2 goes
            // and the others stay as they were. Real players are not cut off, even when there are
            // more of them than the size.
            for (int i = 0; static_cast<int>(rows.size()) < size; ++i) rows.push_back(FillerRow(groupId, period, i, Now()));
        }
    }
    answer.Top().WriteString(groupId);
    auto& w = answer.Top();
    w.WriteMapHeader(static_cast<std::uint32_t>(rows.size()));
    for (const auto& [md5, data] : rows) {
        w.WriteString(md5);
        w.WriteString(data);
    }
    answer.Top().WriteFixedInt32(
        static_cast<std::int32_t>(db_.Int("SELECT level FROM event_groups WHERE id = ?", groupId).value_or(0)));
}

void Backend::QueryGroup(Body& body, Answer& answer) {
    body.I32();
    std::string groupId = body.Str();
    std::int32_t category = body.I32();
    // The id has to match together with the category, so an existing group asked for under another
    // category counts as unknown.
    if (!db_.Int("SELECT 1 FROM event_groups WHERE id = ? AND category = ?", groupId, category))
        throw RequestError(kUnknownId, "unknown group");
    WriteGroup(answer, groupId);
}

// Updates the data of an existing member and does not join anyone, unlike JoinGroup. The reply is
// empty; the group itself comes from QueryGroup.
void Backend::SaveDataToGroup(Body& body, Answer& answer) {
    body.I32();
    std::string userId = body.Str();
    std::string groupId = body.Str();
    std::string data = body.Str();
    std::int32_t category = body.I32();
    RequireAccount(userId);
    // Checked apart from the update below, so that a wrong group and a missing membership get
    // different errors.
    if (!db_.Int("SELECT 1 FROM event_groups WHERE id = ? AND category = ?", groupId, category))
        throw RequestError(kUnknownId, "unknown group");
    engine::JsonParseResult parsed = engine::JsonParse(data);
    if (!parsed.Ok() || !parsed.Value.is_object()) throw RequestError(kBadValue, "member data is a JSON object");
    // The update is also the membership test: no changed row means that the group has no such
    // member.
    if (db_.Run("UPDATE group_members SET data = ? WHERE group_id = ? AND user_id = ?", data, groupId, userId) == 0)
        throw RequestError(kNotAllowed, "not a member of the group");
    answer.Top().WriteNil();
}

}  // namespace server

// Teams: membership, settings, admins and the message feed with its help requests and welfare.
#include <algorithm>

#include "engine/crypto/Md5.h"
#include "server/Backend.h"

namespace server {
namespace {

// Length in code points, as a player counts it.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

void Limit(std::string_view text, size_t max, const char* what) {
    if (CodePoints(text) > max) throw RequestError(kBadValue, std::string(what) + " is too long");
}

// A text every member and every searcher is shown: a length, and nothing that breaks the lines or
// turns the text around in the rows it is shown in.
void LimitShown(std::string_view text, size_t max, const char* what) {
    Limit(text, max, what);
    if (!IsPlainText(text)) throw RequestError(kBadValue, std::string(what) + " holds control or direction characters");
}

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void CheckStatus(std::int32_t status, std::int32_t minLevel) {
    if (status != 1 && status != 2) throw RequestError(kBadValue, "a team is open (1) or closed (2)");
    if (minLevel < 0 || minLevel > 1000000) throw RequestError(kBadValue, "the join level is out of range");
}

constexpr size_t kNameMax = 32, kDescriptionMax = 200, kLogoMax = 64, kChatMax = 500, kParamMax = 2000;

}  // namespace

Backend::Member Backend::RequireMember(const std::string& userId) {
    auto member = MemberOf(userId);
    if (!member) throw RequestError(kNoTeam, "not in a team");
    return *member;
}

Backend::Team Backend::RequireTeam(const std::string& teamId) {
    auto team = LoadTeam(teamId);
    if (!team) throw RequestError(kUnknownId, "unknown team");
    return *team;
}

bool Backend::IsManager(const Team& team, const Member& member) const {
    return team.Leader == member.UserId || member.Admin;
}

Backend::Member Backend::RequireTeamMate(const Member& of, const std::string& md5) {
    auto userId = UserByMd5(md5);
    auto mate = userId ? MemberOf(*userId) : std::nullopt;
    if (!mate || mate->TeamId != of.TeamId) throw RequestError(kUnknownId, "no such member in the team");
    return *mate;
}

Backend::Message Backend::RequireMessage(const std::string& id, const Member& reader) {
    Stmt s = db_.Query("SELECT team_id, sender, category, content FROM messages WHERE id = ?", id);
    if (!s.Step()) throw RequestError(kUnknownId, "unknown message");
    Message message{id, s.Text(0), s.Text(1), static_cast<std::int32_t>(s.Int(2)), engine::JsonParse(s.Text(3)).Value};
    if (message.TeamId != reader.TeamId) throw RequestError(kNotAllowed, "another team's message");
    if (!message.Content.is_object()) message.Content = engine::Json::object();
    return message;
}

Backend::Message Backend::RequireOthersMessage(const std::string& id, const Account& actor, const Member& member,
                                               std::int32_t category) {
    Message message = RequireMessage(id, member);
    if (message.Category != category) throw RequestError(kBadValue, "a message of another kind");
    if (message.Sender == actor.Md5) throw RequestError(kNotAllowed, "one's own message");
    return message;
}

engine::Json Backend::Progress(const Message& message) {
    engine::Json members = message.Content.value("curProgress", engine::Json::array());
    return members.is_array() ? members : engine::Json::array();
}

void Backend::WriteTeamBase(engine::MsgPackWriter& w, const Team& team) {
    w.WriteArrayHeader(5);
    w.WriteString(team.Id);
    w.WriteString(team.Logo);
    w.WriteString(team.Name);
    w.WriteFixedInt32(team.MaxMembers);
    w.WriteFixedInt32(static_cast<std::int32_t>(
        db_.Int("SELECT COUNT(*) FROM members WHERE team_id = ?", team.Id).value_or(0)));
}

void Backend::WriteTeamValues(Answer& answer, const Team& team, bool withAdmins) {
    std::vector<Member> members = Members(team.Id);
    std::int64_t weekHelps = 0;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string leaderMd5;
    for (const Member& m : members) {
        Account account = LoadAccount(m.UserId);
        engine::Json record = RowRecord(account);
        weekHelps += record.value("weeklyHelps", 0);
        rows.emplace_back(account.Md5, engine::JsonDump(record));
        if (m.UserId == team.Leader) leaderMd5 = account.Md5;
    }
    answer.Top().WriteString(team.Id);
    answer.Top().WriteString(team.Logo);
    answer.Top().WriteString(team.Name);
    answer.Top().WriteString(team.Description);
    answer.Top().WriteFixedInt32(team.MaxMembers);
    answer.Top().WriteFixedInt32(team.MinLevel);
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(std::min<std::int64_t>(team.Score, INT32_MAX)));
    answer.Top().WriteFixedInt32(static_cast<std::int32_t>(weekHelps));
    answer.Top().WriteString(leaderMd5);
    answer.Top().WriteFixedInt32(team.Status);
    auto& w = answer.Top();
    w.WriteMapHeader(static_cast<std::uint32_t>(rows.size()));
    for (const auto& [md5, data] : rows) {
        w.WriteString(md5);
        w.WriteString(data);
    }
    if (withAdmins) WriteAdmins(answer, team.Id);
}

std::string Backend::AddMessage(const std::string& teamId, std::int32_t category, const Account& sender,
                                const engine::Json& content) {
    std::string id = NewId();
    db_.Run("INSERT INTO messages(id, team_id, category, sender, sender_name, content, created) VALUES(?,?,?,?,?,?,?)",
            id, teamId, category, sender.Md5, Name(sender), engine::JsonDump(content), Now());
    db_.Run("DELETE FROM messages WHERE team_id = ? AND seq NOT IN "
            "(SELECT seq FROM messages WHERE team_id = ? ORDER BY seq DESC LIMIT ?)",
            teamId, teamId, S().TeamMessageLimit);
    return id;
}

std::string Backend::MessageDigest(const std::string& teamId) {
    std::string all;
    for (Stmt s = db_.Query("SELECT id, content FROM messages WHERE team_id = ? ORDER BY seq", teamId); s.Step();)
        all += s.Text(0) + '\x1f' + s.Text(1) + '\n';
    return engine::Md5Hex(all);
}

void Backend::WriteMessages(Answer& answer, const std::string& teamId, bool withUpdateFlag, const std::string& known) {
    std::string digest = MessageDigest(teamId);
    answer.Top().WriteFixedInt64(Now());
    answer.Top().WriteString(digest);
    if (withUpdateFlag) {
        bool update = digest != known;
        answer.Top().WriteBool(update);
        if (!update) return;
    }
    struct Row {
        std::string Id, Sender, Name, Content;
        std::int64_t Category, Created;
    };
    std::vector<Row> rows;
    for (Stmt s = db_.Query("SELECT id, category, sender, sender_name, content, created FROM messages "
                            "WHERE team_id = ? ORDER BY seq",
                            teamId);
         s.Step();)
        rows.push_back({s.Text(0), s.Text(2), s.Text(3), s.Text(4), s.Int(1), s.Int(5)});
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(rows.size()));
    for (const Row& r : rows) {
        w.WriteArrayHeader(6);
        w.WriteString(r.Id);
        w.WriteFixedInt32(static_cast<std::int32_t>(r.Category));
        w.WriteString(r.Sender);
        w.WriteString(r.Name);
        w.WriteString(r.Content);
        w.WriteFixedInt64(r.Created);
    }
}

void Backend::RemoveMember(const Member& member, bool kicked, const Account* by) {
    Team team = RequireTeam(member.TeamId);
    Account leaving = LoadAccount(member.UserId);
    db_.Run("DELETE FROM members WHERE user_id = ?", member.UserId);
    db_.Run("DELETE FROM messages WHERE team_id = ? AND category = 4 AND sender = ?", team.Id, leaving.Md5);
    std::vector<Member> rest = Members(team.Id);
    if (rest.empty()) {
        db_.Run("DELETE FROM messages WHERE team_id = ?", team.Id);
        db_.Run("DELETE FROM teams WHERE id = ?", team.Id);
        return;
    }
    if (kicked && by) {
        engine::Json content = {{"md5UserId", leaving.Md5}, {"kickedNickname", Name(leaving)}};
        AddMessage(team.Id, 3, *by, content);
    } else {
        AddMessage(team.Id, 2, leaving, engine::Json::object());
    }
    if (team.Leader != member.UserId) return;
    auto admin = std::find_if(rest.begin(), rest.end(), [](const Member& m) { return m.Admin; });
    const Member& next = admin != rest.end() ? *admin : rest.front();
    db_.Run("UPDATE teams SET leader = ? WHERE id = ?", next.UserId, team.Id);
    db_.Run("UPDATE members SET admin = 0 WHERE user_id = ?", next.UserId);
    Account leader = LoadAccount(next.UserId);
    AddMessage(team.Id, 9, leader, engine::Json{{"md5UserId", leader.Md5}});
}

void Backend::WriteAdmins(Answer& answer, const std::string& teamId) {
    std::vector<std::string> admins;
    for (const Member& m : Members(teamId))
        if (m.Admin) admins.push_back(LoadAccount(m.UserId).Md5);
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(admins.size()));
    for (const auto& a : admins) w.WriteString(a);
}

void Backend::CreateTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string logo = body.Str();
    std::string name = body.Str();
    std::string description = body.Str();
    std::int32_t status = body.I32();
    std::int32_t minLevel = body.I32();
    body.Str();  // data: nothing is kept of it
    Account account = RequireAccount(userId);
    if (auto member = MemberOf(userId)) {
        answer = Answer(kNoTeam);
        WriteTeamValues(answer, RequireTeam(member->TeamId), false);
        return;
    }
    if (name.empty()) throw RequestError(kBadValue, "a team needs a name");
    LimitShown(name, kNameMax, "the name");
    LimitShown(description, kDescriptionMax, "the description");
    Limit(logo, kLogoMax, "the logo");
    CheckStatus(status, minLevel);
    if (db_.Int("SELECT 1 FROM teams WHERE name_key = ?", NameKey(name))) throw RequestError(kNameTaken, "name taken");
    std::string id = NewId();
    db_.Run("INSERT INTO teams(id, name, name_key, logo, description, max_members, min_level, status, leader, country, "
            "created) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            id, name, NameKey(name), logo, description, S().TeamMaxMembers, minLevel, status, userId, account.Country,
            Now());
    db_.Run("INSERT INTO members(user_id, team_id, joined, admin) VALUES(?,?,?,0)", userId, id, Now());
    AddMessage(id, 1, account, engine::Json::object());
    WriteTeamValues(answer, RequireTeam(id), false);
}

void Backend::EditTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string logo = body.Str();
    std::string description = body.Str();
    std::int32_t status = body.I32();
    std::int32_t minLevel = body.I32();
    RequireAccount(userId);
    Member member = RequireMember(userId);
    Team team = RequireTeam(member.TeamId);
    if (!IsManager(team, member)) throw RequestError(kNotAllowed, "only the leader and admins edit a team");
    LimitShown(description, kDescriptionMax, "the description");
    Limit(logo, kLogoMax, "the logo");
    CheckStatus(status, minLevel);
    db_.Run("UPDATE teams SET logo = ?, description = ?, status = ?, min_level = ? WHERE id = ?", logo, description,
            status, minLevel, team.Id);
    answer.Top().WriteNil();
}

void Backend::JoinTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string teamId = body.Str();
    Account account = RequireAccount(userId);
    Team team = RequireTeam(teamId);
    auto current = MemberOf(userId);
    if (current && current->TeamId == teamId) {
        answer = Answer(kOwnTeam);
        WriteTeamValues(answer, team, false);
        return;
    }
    if (db_.Int("SELECT COUNT(*) FROM members WHERE team_id = ?", teamId).value_or(0) >= team.MaxMembers)
        throw RequestError(kTeamFull, "the team is full");
    if (team.Status != 1) throw RequestError(kClosed, "the team is closed");
    if (Level(account) < team.MinLevel) throw RequestError(kClosed, "the player's level is too low");
    if (current) RemoveMember(*current, false, nullptr);
    db_.Run("INSERT INTO members(user_id, team_id, joined, admin) VALUES(?,?,?,0)", userId, teamId, Now());
    AddMessage(teamId, 1, account, engine::Json::object());
    WriteTeamValues(answer, RequireTeam(teamId), false);
}

void Backend::LeaveTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    RequireAccount(userId);
    RemoveMember(RequireMember(userId), false, nullptr);
    answer.Top().WriteNil();
}

void Backend::KickTeamMember(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string kickMd5 = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    Team team = RequireTeam(member.TeamId);
    if (!IsManager(team, member)) throw RequestError(kNotAllowed, "only the leader and admins remove members");
    Member target = RequireTeamMate(member, kickMd5);
    if (target.UserId == userId || target.UserId == team.Leader || (target.Admin && team.Leader != userId))
        throw RequestError(kNotAllowed, "that member cannot be removed by this player");
    RemoveMember(target, true, &account);
    answer.Top().WriteNil();
}

void Backend::QueryTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    Account account = RequireAccount(userId);
    auto member = MemberOf(userId);
    std::vector<std::string> ids;
    for (Stmt s = db_.Query("SELECT t.id FROM teams t WHERE t.status = 1 AND t.min_level <= ? AND t.id <> ? AND "
                            "(SELECT COUNT(*) FROM members m WHERE m.team_id = t.id) < t.max_members "
                            "ORDER BY (SELECT COUNT(*) FROM members m WHERE m.team_id = t.id) DESC, t.created, t.id "
                            "LIMIT ?",
                            Level(account), member ? member->TeamId : std::string(), S().TeamListCount);
         s.Step();)
        ids.push_back(s.Text(0));
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(ids.size()));
    for (const auto& id : ids) WriteTeamBase(w, RequireTeam(id));
}

void Backend::QueryTeamInfo(Body& body, Answer& answer) {
    body.I32();
    std::string teamId = body.Str();
    WriteTeamValues(answer, RequireTeam(teamId), true);
}

void Backend::SearchTeam(Body& body, Answer& answer) {
    body.I32();
    std::string text = body.Str();
    if (text.empty()) throw RequestError(kBadValue, "nothing to search for");
    Limit(text, kNameMax, "the search text");
    std::string pattern = "%";
    for (char c : NameKey(text)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    std::vector<std::string> ids;
    for (Stmt s = db_.Query("SELECT id FROM teams WHERE name_key LIKE ? ESCAPE '\\' ORDER BY name_key, id LIMIT ?",
                            pattern, S().TeamListCount);
         s.Step();)
        ids.push_back(s.Text(0));
    auto& w = answer.Top();
    w.WriteArrayHeader(static_cast<std::uint32_t>(ids.size()));
    for (const auto& id : ids) WriteTeamBase(w, RequireTeam(id));
}

void Backend::QueryTeamMsg(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string known = body.Str();
    RequireAccount(userId);
    WriteMessages(answer, RequireMember(userId).TeamId, true, known);
}

void Backend::ChatInTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string content = body.Str();
    std::string param = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    if (content.empty()) throw RequestError(kBadValue, "an empty chat message");
    Limit(content, kChatMax, "the chat message");
    Limit(param, kParamMax, "the parameters");
    AddMessage(member.TeamId, 5, account, engine::Json{{"chatContent", content}, {"param", param}});
    WriteMessages(answer, member.TeamId, false, {});
}

void Backend::ApplyHelpInTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::int32_t limit = body.I32();
    std::string param = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    if (limit < 1 || limit > S().MaxHelpLimit) throw RequestError(kBadValue, "the help limit is out of range");
    Limit(param, kParamMax, "the parameters");
    if (db_.Int("SELECT 1 FROM messages WHERE team_id = ? AND category = 4 AND sender = ?", member.TeamId, account.Md5))
        throw RequestError(kNotAllowed, "a help request is already open");
    AddMessage(member.TeamId, 4, account,
               engine::Json{{"sumProgress", limit}, {"curProgress", engine::Json::array()}, {"param", param}});
    WriteMessages(answer, member.TeamId, false, {});
}

void Backend::GivingLifeInTeam(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string messageId = body.Str();
    Account giver = RequireAccount(userId);
    Member member = RequireMember(userId);
    Message message = RequireOthersMessage(messageId, giver, member, 4);
    engine::Json helpers = Progress(message);
    if (std::find(helpers.begin(), helpers.end(), giver.Md5) != helpers.end())
        throw RequestError(kNotAllowed, "already helped");
    helpers.push_back(giver.Md5);
    if (static_cast<std::int64_t>(helpers.size()) >= message.Content.value("sumProgress", 1)) {
        db_.Run("DELETE FROM messages WHERE id = ?", message.Id);
    } else {
        message.Content["curProgress"] = helpers;
        db_.Run("UPDATE messages SET content = ? WHERE id = ?", engine::JsonDump(message.Content), message.Id);
    }
    std::int64_t week = WeekStart(Now());
    db_.Run("INSERT INTO helps(user_id, week, count) VALUES(?,?,1) "
            "ON CONFLICT(user_id, week) DO UPDATE SET count = count + 1",
            userId, week);
    if (auto requester = UserByMd5(message.Sender)) {
        std::string id = NewId();
        db_.Run("INSERT INTO mails(id, user_id, category, content, status, created) VALUES(?,?,6,?,0,?)", id,
                *requester, engine::JsonDump(engine::Json{{"nickname", Name(giver)}}), Now());
    }
    answer.Top().WriteNil();
}

void Backend::AddTeamAdmin(Body& body, Answer& answer) { SetTeamAdmin(body, answer, true); }

void Backend::RemoveTeamAdmin(Body& body, Answer& answer) { SetTeamAdmin(body, answer, false); }

// Only the leader appoints and dismisses admins; a change already made is no change.
void Backend::SetTeamAdmin(Body& body, Answer& answer, bool admin) {
    std::string userId = body.Str();
    std::string md5 = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    Team team = RequireTeam(member.TeamId);
    if (team.Leader != userId) throw RequestError(kNotAllowed, "only the leader appoints and dismisses admins");
    Member target = RequireTeamMate(member, md5);
    if (admin && target.UserId == team.Leader) throw RequestError(kNotAllowed, "the leader is no admin");
    if (target.Admin != admin) {
        db_.Run("UPDATE members SET admin = ? WHERE user_id = ?", admin ? 1 : 0, target.UserId);
        Account changed = LoadAccount(target.UserId);
        AddMessage(team.Id, admin ? 6 : 7, account,
                   engine::Json{{"md5UserId", changed.Md5}, {"adminName", Name(changed)}});
    }
    WriteAdmins(answer, team.Id);
}

void Backend::SendTeamWelfareMsg(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string strategyId = body.Str();
    std::string param = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    Limit(param, kParamMax, "the parameters");
    auto infos = db_.Text("SELECT infos FROM strategies WHERE id = ?", strategyId);
    if (!infos) throw RequestError(kUnknownId, "unknown strategy");
    // The welfare's place among the strategy's offers, by the welfare id the parameters name.
    std::int32_t index = 0;
    engine::JsonParseResult parsed = engine::JsonParse(param);
    std::string welfareId = parsed.Ok() && parsed.Value.is_object() ? parsed.Value.value("WelfareId", "") : "";
    engine::JsonParseResult offers = engine::JsonParse(*infos);
    if (offers.Ok() && offers.Value.is_array())
        for (size_t i = 0; i < offers.Value.size(); ++i) {
            engine::JsonParseResult offer = engine::JsonParse(offers.Value[i].get<std::string>());
            if (offer.Ok() && offer.Value.is_object() && offer.Value.value("_id", "") == welfareId && !welfareId.empty())
                index = static_cast<std::int32_t>(i);
        }
    AddMessage(member.TeamId, 8, account,
               engine::Json{{"curProgress", engine::Json::array()},
                            {"param", param},
                            {"strategyId", strategyId},
                            {"index", index},
                            {"endTime", Now() + S().WelfareMillis}});
    WriteMessages(answer, member.TeamId, false, {});
}

void Backend::ReceiveWelfareTeamMsg(Body& body, Answer& answer) {
    std::string userId = body.Str();
    std::string messageId = body.Str();
    Account account = RequireAccount(userId);
    Member member = RequireMember(userId);
    Message message = RequireOthersMessage(messageId, account, member, 8);
    if (message.Content.value("endTime", std::int64_t{0}) <= Now()) throw RequestError(kClosed, "the welfare ended");
    engine::Json claimers = Progress(message);
    if (std::find(claimers.begin(), claimers.end(), account.Md5) == claimers.end()) {
        claimers.push_back(account.Md5);
        message.Content["curProgress"] = claimers;
        db_.Run("UPDATE messages SET content = ? WHERE id = ?", engine::JsonDump(message.Content), message.Id);
    }
    WriteMessages(answer, member.TeamId, false, {});
}

}  // namespace server

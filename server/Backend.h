// Backend: the local backend's rules over one SQLite database, without HTTP. Handle() takes an
// action path ("v2/userLogin") and an unscrambled body and returns the reply; every call is one
// transaction, and a call that answers anything but success changes nothing.
//
// Time comes from the backend's own clock, which tests set. Settings (team size, board length,
// ...) may be changed at any time; they apply from the next request.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "server/Db.h"
#include "server/Wire.h"

namespace server {

struct Settings {
    int TeamMaxMembers = 30;
    int RankRowCount = 100;     // rows of a standing or cycle board, teams of a battle ranking
    int RefreshSecond = 300;    // sent with the boards
    int GroupSize = 50;         // members of one event group
    // Made-up members fill each event group the players leave short, up to the size its event
    // shows (a race's lanes, GroupFillTo for the boards); their counts move on with the time.
    bool GroupFillers = false;
    int GroupFillTo = 30;
    int TeamListCount = 20;     // teams offered or found by a search
    int TeamMessageLimit = 100; // messages a team keeps
    int MaxHelpLimit = 20;      // the most lives one help request may ask for
    int BattleMinMembers = 1;   // fewer members: the battle flags the team as too small
    int TreasureItemsPerLevel = 50;
    int TreasureMaxLevel = 5;
    int MasterCycles = 3;  // ended cycles whose top 3 a cycle board lists
    int FameCycles = 10;   // ended cycles the hall of fame lists
    std::int64_t WelfareMillis = 24ll * 3600 * 1000;
    std::size_t MaxArchiveBytes = 4u << 20;
};

// A strategy that every user gets in the launch reply, and that team welfare is sent under.
struct StrategySeed {
    std::string Id;
    std::int32_t CycleIndex = 0;
    std::int64_t CreateTime = 0;
    std::int64_t BaseStartTime = 0;
    std::int64_t BaseEndTime = 0;  // remainingTime is counted down to it (0: no end)
    std::vector<std::string> InfoList;  // JSON texts; {"_id": welfare id, ...}
};

struct UserSeed {
    std::string Uid;  // device id; empty: the user has no device login
    std::string Country;
    engine::Json Record = engine::Json::object();  // the published record ("Name", "CurLevel", ...)
};

class Backend {
public:
    explicit Backend(const std::filesystem::path& database);

    // The whole exchange of one request. Never throws.
    Answer Handle(std::string_view action, std::span<const std::uint8_t> body);

    // Archives travel unscrambled in their own forms; both answer a code.
    std::int32_t UploadArchive(const std::string& userId, const std::string& uploadCode, const std::string& data);
    std::int32_t DownloadArchive(const std::string& userId, std::string& uploadCode, std::string& data);

    // Time: milliseconds since 1970-01-01 UTC; the system clock until a test sets it.
    std::int64_t Now() const;
    void SetNow(std::int64_t millis) { fixedNow_.store(millis); }
    void AdvanceTime(std::int64_t millis) { fixedNow_.store(Now() + millis); }
    void UseSystemClock() { fixedNow_.store(-1); }

    Settings GetSettings() const;
    void SetSettings(const Settings& settings);

    // Seeding (tests, --seed): each is one transaction.
    std::string AddUser(const UserSeed& user);  // returns the user id
    std::string AddMail(const std::string& userId, std::int32_t category, const std::string& content);
    void AddStrategy(const StrategySeed& strategy);
    // A JSON file {"users":[{"uid","country","record"}],"strategies":[{...}],"mails":[{"uid","category","content"}]}.
    void Seed(const engine::Json& seed);

    // "ok" when the database passes SQLite's integrity check.
    std::string IntegrityCheck();
    // The user's points of the running week's cycle (0 without any).
    std::int64_t CyclePoints(const std::string& userId);
    // A digest of every row of every table, to show that a request changed nothing.
    std::string Checksum();

    static bool IsKnownAction(std::string_view action);

private:
    using Handler = void (Backend::*)(Body&, Answer&);
    struct Action {
        const char* Path;
        Handler Run;
        // For actions answered "not offered": the body's layout, read to validate it
        // (s text, i int32, l int64, I list of int32, S list of texts, P list of int32-text pairs).
        const char* Layout = nullptr;
    };
    static const std::vector<Action>& Actions();

    struct Account {
        std::string UserId, Md5, Country;
        engine::Json Record;
        bool Exists = false;
    };
    struct Member {
        std::string UserId, TeamId;
        std::int64_t Joined = 0;
        bool Admin = false;
    };
    struct Team {
        std::string Id, Name, Logo, Description, Leader, Country;
        std::int32_t MaxMembers = 0, MinLevel = 0, Status = 1;
        std::int64_t Score = 0;
    };
    struct EventWindow {
        std::int64_t Start = 0, End = 0;
    };

    void CreateSchema();
    Settings S() const;

    // Accounts
    void UserRegister(Body&, Answer&);
    void UserUidLogin(Body&, Answer&);
    void UserLogin(Body&, Answer&);
    void UserSaveData(Body&, Answer&);
    void UserOverrideData(Body&, Answer&);
    void QueryUserData(Body&, Answer&);
    void UserBind(Body&, Answer&);
    void DeleteUser(Body&, Answer&);
    void Launch(Body&, Answer&);
    // Mail and time
    void ReadUserEmail(Body&, Answer&);
    void CompleteUserEmail(Body&, Answer&);
    void MultiCompleteUserEmail(Body&, Answer&);
    void QueryUserEmail(Body&, Answer&);
    void QueryServerTime(Body&, Answer&);
    // Boards
    void QueryTopInfo(Body&, Answer&);
    void QueryCycleTopInfo(Body&, Answer&);
    void QueryFameInfo(Body&, Answer&);
    // Groups
    void JoinGroup(Body&, Answer&);
    void QueryGroup(Body&, Answer&);
    void SaveDataToGroup(Body&, Answer&);
    // Teams
    void CreateTeam(Body&, Answer&);
    void EditTeam(Body&, Answer&);
    void JoinTeam(Body&, Answer&);
    void LeaveTeam(Body&, Answer&);
    void KickTeamMember(Body&, Answer&);
    void QueryTeam(Body&, Answer&);
    void QueryTeamInfo(Body&, Answer&);
    void SearchTeam(Body&, Answer&);
    void QueryTeamMsg(Body&, Answer&);
    void ChatInTeam(Body&, Answer&);
    void ApplyHelpInTeam(Body&, Answer&);
    void GivingLifeInTeam(Body&, Answer&);
    void AddTeamAdmin(Body&, Answer&);
    void RemoveTeamAdmin(Body&, Answer&);
    void SetTeamAdmin(Body& body, Answer& answer, bool admin);
    void SendTeamWelfareMsg(Body&, Answer&);
    void ReceiveWelfareTeamMsg(Body&, Answer&);
    // Team events
    void QueryTeamBattleInfo(Body&, Answer&);
    void QueryHistoryTeamBattleInfo(Body&, Answer&);
    void QueryTeamTreasureInfo(Body&, Answer&);
    void QueryHistoryTeamTreasureInfo(Body&, Answer&);
    void CompleteTeamTreasure(Body&, Answer&);
    void QueryUserTeamData(Body&, Answer&);

    // Shared pieces (BackendCommon.cpp)
    std::string NewId();
    Account LoadAccount(const std::string& userId);
    Account RequireAccount(const std::string& userId);  // unknown id otherwise
    std::optional<std::string> UserByMd5(const std::string& md5);
    void StoreRecord(const Account& account);
    std::string SavedData(const Account& account);  // the envelope, or empty before the first save
    void WriteUserInfo(Answer& answer, const Account& account);
    // Uncompleted mails, oldest first: [n, [id, category, content, status, createTime]...].
    void WriteMailbox(engine::MsgPackWriter& w, const std::string& userId);
    void RequireOwnMail(const std::string& userId, const std::string& mailId);
    std::string Name(const Account& account) const;
    std::int32_t Level(const Account& account) const;
    // The published record as rows show it: team fields from the membership, weekly helps.
    engine::Json RowRecord(const Account& account);
    static engine::Json RowRecord(engine::Json record, const std::string& teamId, const std::string& teamName,
                                  std::int32_t weeklyHelps);
    std::optional<Member> MemberOf(const std::string& userId);
    std::optional<Team> LoadTeam(const std::string& teamId);
    std::vector<Member> Members(const std::string& teamId);
    std::int64_t WeekStart(std::int64_t at) const;
    std::int32_t WeeklyHelps(const std::string& userId);

    // Teams (BackendTeams.cpp)
    void WriteTeamValues(Answer& answer, const Team& team, bool withAdmins);
    void WriteTeamBase(engine::MsgPackWriter& w, const Team& team);
    void WriteAdmins(Answer& answer, const std::string& teamId);  // [n, md5...]
    std::string AddMessage(const std::string& teamId, std::int32_t category, const Account& sender,
                           const engine::Json& content);
    void WriteMessages(Answer& answer, const std::string& teamId, bool withUpdateFlag, const std::string& known);
    std::string MessageDigest(const std::string& teamId);
    void RemoveMember(const Member& member, bool kicked, const Account* by);
    Member RequireMember(const std::string& userId);  // kNoTeam otherwise
    Team RequireTeam(const std::string& teamId);      // kUnknownId otherwise
    bool IsManager(const Team& team, const Member& member) const;
    // The member that a digest names in the same team as `of`; kUnknownId otherwise.
    Member RequireTeamMate(const Member& of, const std::string& md5);
    struct Message {
        std::string Id, TeamId, Sender;  // sender: the MD5 id
        std::int32_t Category = 0;
        engine::Json Content;
    };
    Message RequireMessage(const std::string& id, const Member& reader);
    // A help request or welfare (by category) in the member's team, sent by someone else.
    Message RequireOthersMessage(const std::string& id, const Account& actor, const Member& member,
                                 std::int32_t category);
    // The members who helped or claimed ("curProgress").
    static engine::Json Progress(const Message& message);

    // Events (BackendEvents.cpp)
    EventWindow BattleAt(std::int64_t at) const;
    EventWindow TreasureAt(std::int64_t at) const;
    bool Banned(const Member& member, const EventWindow& window) const;
    void CreditIncrements(const Account& account, std::int64_t battle, std::int64_t treasure, std::int64_t score);
    void WriteBattle(Answer& answer, const Member& member, const EventWindow& window);
    void WriteTreasure(Answer& answer, const Member& member, const EventWindow& window);
    // The treasure an id names, for a member of the team it belongs to.
    EventWindow TreasureOf(const std::string& treasureId, const Member& member);

    // Boards (BackendBoards.cpp)
    void WriteTopBlock(engine::MsgPackWriter& w, const Account& account, const std::vector<std::int32_t>& categories);
    std::string CyclePlayerRow(const std::string& userId, std::int64_t score);
    std::string CycleTeamRow(const std::string& teamId, std::int64_t score);
    void WriteGroup(Answer& answer, const std::string& groupId);  // groupId, members, level
    // The most players a group of the category holds: a race's lanes, else GroupSize.
    int GroupCapacity(std::int32_t category, std::int32_t level) const;

    Db db_;
    std::mutex mutex_;  // one request at a time: SQLite's one writer, and one transaction each
    std::atomic<std::int64_t> fixedNow_{-1};
    mutable std::mutex settingsMutex_;
    Settings settings_;
};

}  // namespace server

// QuillmarkBase: the game-side layer over the backend client. Every backend operation of the game is
// a public method here: it starts an operation task at once (so a caller that drops the returned
// frame task still gets the request and its hooks) and returns a frame task that waits for it,
// optionally behind the waiting indicator. The task makes sure a user id exists, calls the client,
// judges the reply's code, keeps and caches the result and reports through a hook.
//
// The class is abstract: the game's subclass supplies device values, switches, services and
// reactions through the hooks below, declared in their slot order. One instance lives for the
// whole run; Init starts the client and loads the caches, and the update dispatcher ticks it.
//
// Threads: everything runs on the main thread; operation tasks resume in the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/sdk/config/SdkTask.h"
#include "game/backend/sdk/entry/BoardEntries.h"
#include "game/backend/sdk/entry/GroupEntries.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/core/FormatComposite.h"
#include "game/core/IUpdatable.h"
#include "game/services/DataField.h"
#include "game/services/QuillmarkDefine.h"

namespace Quillmark::entry {
struct ServerUserInfo;
struct UserEmail;
}
namespace Quillmark::response {
struct Res_GroupInfo;
}

namespace game {

class QuillmarkBase : public IUpdatable {
public:
    using LoginType = QuillmarkDefine::LoginType;
    // The levels the adapter passes to `log`, as the engine's log numbers them.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    QuillmarkBase() = default;
    ~QuillmarkBase() override;
    QuillmarkBase(const QuillmarkBase&) = delete;
    QuillmarkBase& operator=(const QuillmarkBase&) = delete;

    // The backend to use, set before Init (the app's --backend, or its own local backend);
    // empty: the configured QuillmarkConfig::HostName.
    static void SetBackendUrl(std::string url);
    static const std::string& BackendUrl();

    // Configures and starts the client, makes the cache folder and loads the caches. Once, right
    // after construction; needs the local store open (the identity and the data folder).
    void Init();

    void OnFrame() override { Update(); }
    // The tick: at most once a second of game time, under _lockMutex.
    virtual void Update();

    // ---- Hooks, in slot order ----
    virtual bool enableLog() = 0;
    virtual std::optional<QuillmarkDefine::InitData> getInitData() = 0;
    virtual std::string getCountryCode() = 0;
    virtual std::string getVersionName() = 0;
    virtual std::string getDeviceId() = 0;
    virtual std::string getFacebookId() = 0;
    virtual std::string getAppleId() = 0;
    virtual std::string getName() = 0;
    virtual engine::DateTime getNow() = 0;
    virtual engine::DateTime getUtcNow() = 0;
    virtual QuillmarkMsgParam getTeamChatParam() = 0;
    virtual QuillmarkMsgParam getTeamHelpParam() = 0;
    virtual QuillmarkMsgParam getTeamWelfareParam(const std::string& welfareId) = 0;
    virtual void showWaiting(bool show) = 0;
    virtual void excuteCoroutine(engine::Coroutine task) = 0;
    virtual void log(LogType level, const std::string& text) = 0;
    virtual bool enableSaveData() = 0;
    virtual bool enableTimeValid() = 0;
    virtual bool onSync(LoginType loginType, const QuillmarkDefine::UserInfo& info) = 0;
    virtual void onLoginOver(bool success) = 0;
    virtual void onSaveDataOver(const std::string& fieldName, bool success) = 0;
    virtual void onQueryRankOver(bool success) = 0;
    virtual void onQueryCycleRankOver(bool success) = 0;
    virtual void onQueryGroupOver(int category, bool success) = 0;
    virtual void onSetLocalRankData(QuillmarkData* data) = 0;
    virtual void onSetLocalDataOfGroup(int category, QuillmarkData* data) = 0;
    virtual void onSetLocalDataOfTeamBattle(QuillmarkDefine::TeamBattleInfo* info) = 0;
    virtual void onSetLocalDataOfTeamTreasure(QuillmarkDefine::TeamTreasureInfo* info) = 0;
    virtual void onSetCycleRankLocalData(QuillmarkData* data) = 0;
    virtual void reSortRank(std::vector<QuillmarkDefine::RankField>& rows) = 0;
    virtual void reSortGroup(int category, std::vector<QuillmarkDefine::RankField>* rows) = 0;
    virtual void reSortTeamGroup(std::vector<QuillmarkDefine::TeamRankField>& rows) = 0;
    virtual void reSortTeamBattleTeam(std::vector<QuillmarkDefine::TeamBattleTeamData>& rows) = 0;
    virtual void reSortTeamBattleMember(std::vector<QuillmarkDefine::TeamBattleMemberData>& rows) = 0;
    virtual void reSortTeamTreasureMember(std::vector<QuillmarkDefine::TeamTreasureMemberData>& rows) = 0;
    virtual void onSetFakeData(QuillmarkData* data) = 0;
    virtual void onSetFakeDataOfGroup(int category, QuillmarkData* data) = 0;
    virtual void onJoinTeamFull() = 0;
    virtual void onCreateTeamOver(bool success) = 0;
    virtual void onJoinTeamOver(bool success) = 0;
    virtual void onEditTeamOver(bool success) = 0;
    virtual void onAddTeamAdminOver(bool success) = 0;
    virtual void onRemoveTeamAdminOver(bool success) = 0;
    virtual void onLoseTeam() = 0;
    virtual void onQueryTeamInfoOver(bool success) = 0;
    virtual void onQueryTeamOver(bool success) = 0;
    virtual void onSearchTeamOver(bool success) = 0;
    virtual void onLeaveTeamOver(bool success) = 0;
    virtual void onKickMemberOver(bool success) = 0;
    virtual void onQueryTeamMsgOver(bool success, bool update) = 0;
    virtual void onTeamChatOver() = 0;
    virtual void onTeamChatResult(bool success) = 0;
    virtual void onRequestTeamHelpOver() = 0;
    virtual void onRequestTeamHelpResult(bool success) = 0;
    virtual void onGiveTeamHelpOver(const std::string& msgId) = 0;
    virtual void onGiveTeamHelpResult(bool success, const std::string& msgId) = 0;
    virtual void onSendWelfareOver() = 0;
    virtual void onSendWelfareResult(bool success) = 0;
    virtual void onClaimWelfareOver(const std::string& msgId) = 0;
    virtual void onClaimWelfareResult(bool success) = 0;
    virtual void onQueryEmailOver(bool success) = 0;
    virtual void onCompleteEmailOver() = 0;
    virtual void onCompleteEmailResult(bool success) = 0;
    virtual void onQueryTeamBattleResult(bool success) = 0;
    virtual void onQueryHistoryTeamBattleResult(bool success) = 0;
    virtual void onQueryTeamTreasureResult(bool success) = 0;
    virtual void onQueryHistoryTeamTreasureResult(bool success) = 0;
    virtual void onCompleteTeamTreasureResult(bool success) = 0;
    virtual void onQueryUserTeamDataResult(bool success) = 0;
    virtual void onTeamMsgChange(std::vector<QuillmarkDefine::TeamMsg>& messages) = 0;
    virtual void onSortTeamMsg(std::vector<QuillmarkDefine::TeamMsg>& messages) = 0;
    virtual void onRemoveExpiredMsg() = 0;
    virtual void onQueryFameInfoOver(bool success) = 0;

    // ---- Leaderboards, cycle leaderboards and the hall of fame (QuillmarkBaseRank.cpp,
    // QuillmarkBaseCycleRank.cpp) ----
    using RankType = QuillmarkDefine::RankType;
    using CycleRankType = QuillmarkDefine::CycleRankType;
    using CyclePlayerRows = std::vector<QuillmarkDefine::CyclePlayerRankFiled>;
    using CycleTeamRows = std::vector<QuillmarkDefine::CycleTeamRankFiled>;
    // One list (Global 1, Local 2, Team 4, TeamLocal 5); another value asks nothing, calls no hook.
    engine::Coroutine QueryRank(RankType rankType, bool showWaiting);
    // Both player lists (true) or both team lists (false).
    engine::Coroutine QueryRank(bool playerOrTeam, bool showWaiting);
    // All four lists.
    engine::Coroutine QueryRank(bool showWaiting);
    // The live player list of Global or Local, the own row refreshed from the local data and the
    // list sorted; null for another type.
    std::vector<QuillmarkDefine::RankField>* GetRank(RankType type);
    // The live team list of Team or TeamLocal; null for another type.
    std::vector<QuillmarkDefine::TeamRankField>* GetTeamRank(RankType type);
    // The shown length of Global or Local (a multiple of 100 once converted); 0 for another type.
    int GetRankMax(RankType type);
    // Whether the list holds no row of another player or team.
    bool IsRankEmpty(RankType type);

    // Player asks category 1, Team category 2; another value asks nothing and calls no hook.
    engine::Coroutine QueryCycleRank(CycleRankType cycleRankType, bool showWaiting);
    // The live global or regional list; the own row, when listed, gets the local data first.
    CyclePlayerRows& GetCyclePlayerRank(bool global);
    CycleTeamRows& GetCycleTeamRank(bool global);
    std::vector<QuillmarkDefine::CycleMasterData<QuillmarkDefine::CyclePlayerRankFiled>>& GetPlayerMasterData();
    std::vector<QuillmarkDefine::CycleMasterData<QuillmarkDefine::CycleTeamRankFiled>>& GetTeamMasterData();
    int GetCycleRankMax(CycleRankType type, bool global) const;
    int GetCycleRankMeIndex(CycleRankType type, bool global) const;
    // The player board's end when it has one, else the team board's.
    std::optional<engine::DateTime> GetCycleEndTime() const;
    // True when the board HAS rows (global, else regional): the rank page shows its busy mark then.
    bool IsCycleRankEmpty(CycleRankType type) const;

    engine::Coroutine QueryFameInfo(bool showWait);
    // Null until a cache file was read or a query succeeded.
    QuillmarkDefine::FameInfoList* GetFameInfoList() { return _fameInfoList ? &*_fameInfoList : nullptr; }

    // ---- Identity and team membership, kept in the preferences store ----
    std::string UserId() const;
    // Also forgets the cached digest.
    void SetUserId(std::string_view userId);
    // The lowercase hex MD5 of UserId, computed once per stored id.
    const std::string& UserIdMD5();
    bool HasLogin() const { return !UserId().empty(); }
    std::string TeamId() const;
    void SetTeamId(std::string_view value);
    std::string TeamLogo() const;
    void SetTeamLogo(std::string_view value);
    std::string TeamName() const;
    void SetTeamName(std::string_view value);
    std::string TeamBattleId() const;
    void SetTeamBattleId(std::string_view value);
    std::string TeamTreasureId() const;
    void SetTeamTreasureId(std::string_view value);

    // ---- Server time: milliseconds since 1970-01-01 00:00:00, no time zone ----
    static engine::DateTime ServerTimeToDateTime(std::int64_t ms);
    // Sub-milliseconds truncate toward zero; the date's kind is ignored.
    static std::int64_t DateTimeToServerTime(const engine::DateTime& date);

    // ---- Login, strategy ids and the cloud save ----
    engine::Coroutine Login(LoginType loginType, bool showWaiting);
    // A frame task that ends once a login in flight has ended and a user id exists (a device login
    // when none is stored), or after `seconds` of real time, whichever comes first.
    engine::Coroutine WaitForLogin(double seconds);
    // Forgets the user id; nothing is sent.
    void Logout();
    engine::Coroutine LoadStrategy(bool showWaiting);
    // Fire and forget while saving is enabled (else nothing at all): the fields as one object.
    void SaveData(const SaveFields& fields);
    // The same, then onSaveDataOver for each field in order with the save's one result.
    void SaveDataWithCallback(const SaveFields& fields);
    // SaveDataWithCallback with the save marked by this device's token and `seq`: the backend
    // applies the counters of one mark once, however often it is sent.
    void SaveMarkedDataWithCallback(const SaveFields& fields, std::int64_t seq);
    // This installation's random token for the marks (made and stored on first use).
    static std::string SaveDeviceToken();
    // The envelope the saved members go in: {"userData":{<members>}}.
    static const std::string& saveDataFormat();

    // ---- Mail: one list per type, mirrored in the cache files ----
    engine::Coroutine QueryEmail(bool showWait);
    // Takes every copy of the mail out of its list at once (into Trash), then tells the backend.
    // The game passes empty data.
    engine::Coroutine CompleteEmail(std::string emailId, std::string data, bool showWait);
    // The live list of the type; a type asked for the first time gets an empty one.
    std::vector<QuillmarkDefine::EmailData>& GetEmailListByType(EmailType type);

    // ---- Server time ----
    engine::Coroutine QueryServerTime(bool showWait);
    // The backend's clock now, from the last accepted query; nothing before one.
    std::optional<engine::DateTime> GetServerTime() const;
    // Whether the device's clock is within QuillmarkConfig::ValidTimeAllow seconds of the
    // backend's; the callback (if any) gets the answer. True without asking while the check is off.
    engine::Coroutine ValidateTime(bool showWait, std::function<void(bool)> callback);

    // ---- Event groups (QuillmarkBaseGroup.cpp) ----
    // Joins the group of the category for the period; nothing at all while saving is off.
    engine::Coroutine JoinGroup(int category, engine::DateTime startTime, engine::DateTime endTime, bool validateTime,
                                int level, bool showWaiting, const SaveFields& fields);
    // Re-reads the members of the category's stored group.
    engine::Coroutine QueryGroupMember(int category);
    // Stores the player's record in the category's group (fire and forget; nothing while saving
    // is off). The rows in memory change with the next join or query only.
    void SaveGroupData(int category, const SaveFields& fields);
    // The category's live rows (the cache file on their first use), re-sorted by the subclass.
    std::vector<QuillmarkDefine::RankField>& GetGroupRankData(int category);
    // The group of the category in the preferences; empty: none.
    std::string GroupId(int category) const;
    void SetGroupId(int category, std::string_view groupId);

    // ---- Filler players (developer builds, on a loopback backend or a test environment) ----
    // Logs in "fake_user_<index>" and stores a made-up cloud save for it.
    engine::Coroutine AddFakeData(int index);
    // A new made-up account joins the group of the category with a made-up record.
    engine::Coroutine AddFakeDataOfGroup(int category, engine::DateTime startTime, engine::DateTime endTime, int level);
    // ---- Teams (QuillmarkBaseTeam.cpp): membership and every team action but the messages ----
    using TeamRecord = std::shared_ptr<Quillmark::entry::Team>;
    engine::Coroutine QueryTeam(bool showWait);
    engine::Coroutine SearchTeam(std::string name, bool showWait);
    engine::Coroutine QueryTeamInfo(std::string teamId, bool showWait);
    engine::Coroutine CreateTeam(std::string logo, std::string name, std::string desc, int status, int minLevel,
                                 std::string data, bool showWait);
    // The code of the last create's answer (1005: the player was in a team already, which was
    // adopted); 0 while the last create got no answer.
    int LastCreateTeamCode() const { return _lastCreateTeamCode; }
    // The player's team takes the new values at once; a failed request gives the old ones back.
    engine::Coroutine EditTeam(std::string logo, std::string desc, int status, int minLevel, bool showWait);
    engine::Coroutine JoinTeam(std::string teamId, bool showWaiting);
    engine::Coroutine LeaveTeam(bool showWait);
    engine::Coroutine KickTeamMember(std::string kickMemberMd5, bool showWait);
    // Without a known team of the player nothing is sent and no hook is called.
    engine::Coroutine AddTeamAdmin(std::string selectedMd5UserId, bool showWait);
    engine::Coroutine RemoveTeamAdmin(std::string selectedMd5UserId, bool showWait);
    // The teams last offered or found (empty while a query or search runs).
    std::vector<Quillmark::entry::TeamBaseInfo>& GetTeamList();
    // The player's team as last read (none after a restart until a read), and the team most
    // recently read, whichever it is. The records themselves, not copies.
    const TeamRecord& GetMyTeamData() const { return _myTeamData; }
    const TeamRecord& GetTempTeamData() const { return _tempTeamData; }

    // ---- The team feed (QuillmarkBaseTeamMsg.cpp) ----
    // Asks for the feed by its digest; an unchanged feed (isUpdate false) is not sent again.
    engine::Coroutine QueryTeamMsg(bool requireSort, bool showWait);
    // The chat shows at once as a local message (empty id) until the backend's copy replaces it.
    engine::Coroutine TeamChat(std::string content, bool showWait);
    // The player's own earlier request leaves the feed; the new one shows at once.
    engine::Coroutine RequestTeamHelp(int helpLimit, bool showWait);
    // The request counts the player's help at once (the last help needed removes it).
    engine::Coroutine GiveTeamHelp(std::string msgId, bool showWait);
    // Sends the welfare of the welfare id, under the strategy that offers it.
    engine::Coroutine SendTeamWelfare(std::string id, bool showWait);
    // Shows the welfare claimed at once; a claim the backend does not take is given back, so it
    // can be tried again.
    engine::Coroutine ClaimTeamWelfare(std::string msgId, bool showWait);
    // The feed itself.
    std::vector<QuillmarkDefine::TeamMsg>& GetTeamMsgList() { return _teamMsgList; }

    // ---- Team battle, team treasure and the team flags (QuillmarkBaseTeamEvents.cpp) ----
    engine::Coroutine QueryTeamBattle(bool showWait);
    engine::Coroutine QueryHistoryTeamBattle(std::string battleId, bool showWait);
    engine::Coroutine QueryTeamTreasure(bool showWait);
    engine::Coroutine QueryHistoryTeamTreasure(std::string treasureId, bool showWait);
    engine::Coroutine CompleteTeamTreasure(std::string treasureId, bool showWait);
    engine::Coroutine QueryUserTeamData(bool showWait);
    // The event last read (kept across restarts in its cache), sorted again at every call; none
    // while the remembered event id is empty.
    QuillmarkDefine::TeamBattleInfo* GetBattleInfo();
    QuillmarkDefine::TeamTreasureInfo* GetTreasureInfo();
    // The flags as last answered, or none.
    const QuillmarkDefine::UserTeamData* GetUserTeamData() const { return _userTeamData ? &*_userTeamData : nullptr; }
    // Forgets the flags, also in their cache.
    void ClearUserTeamData();
    // The code of the last answer to a battle or treasure query (running or past), 0 while the
    // last one got no answer: the event managers tell an answer from a failure by it.
    int LastTeamBattleCode() const { return _lastTeamBattleCode; }
    int LastTeamTreasureCode() const { return _lastTeamTreasureCode; }

    // Operation tasks still running (the quit waits for them).
    int RunningTaskCount();

protected:
    // An operation task: running until its routine ends, also by a failure. An empty handle is a
    // task that is already complete.
    using Task = engine::CoroutineHandle;

    // Starts an operation task now (its first step runs before this returns).
    Task _startTask(engine::Coroutine routine);
    // The frame task around an operation task: shows the indicator at its first step, waits for
    // the task, hides it and ends one frame later.
    engine::Coroutine _coroutineExcuteTask(Task task, bool showWaiting);
    // Sets `ok` to whether a user id exists, logging in by device when none is stored.
    engine::Coroutine _asyncGetUserId(bool& ok);
    // A result code other than success, by the client operation's name ("QuillmarkSdk.UserLogin").
    void _onHttpErr(std::string_view func, int errCode);
    // The backend answered that `sentId` names no user (its database was lost, or the game talks
    // to another backend). The first time in a run the stored id is dropped, so that the next
    // operation logs in by device and the player gets an account there. True when the caller may
    // send its request once more: the id was dropped now, or another task has replaced it already.
    bool _onUnknownUser(std::string_view func, const std::string& sentId);
    static std::string _calMD5(std::string_view text);

    engine::Coroutine _asyncLogin(LoginType loginType);
    // Waits for a login in flight, then makes sure a user id exists.
    engine::Coroutine _asyncEnsureLogin();
    std::string _getUID(LoginType loginType);
    static std::string _getUIDCategory(LoginType loginType);
    void _onLoginSuccess(LoginType loginType, const Quillmark::entry::ServerUserInfo* info);
    engine::Coroutine _fetchStrategyId();
    // Sets `strategyId` to the strategy that offers the welfare, fetching the map when it lacks it.
    engine::Coroutine _asyncFetchStrategyId(std::string id, std::string& strategyId);
    engine::Coroutine _asyncSaveData(bool useCallback, SaveFields fields, std::int64_t seq = 0);
    static std::string _getSaveDataJson(const SaveFields& fields);
    // The serialised fields joined with ",".
    static std::string _joinDataFields(const SaveFields& fields);
    // One save field per field of the record, in its order; nothing when either is null.
    static void _getDataFields(const QuillmarkData* data, SaveFields* container);

    // A mail of the backend as the game lists it: categories 1 to 6 only; a null mail is an empty
    // record (type None). The sender of a give-life mail comes from its content.
    std::optional<QuillmarkDefine::EmailData> _convertEmailData(const Quillmark::entry::UserEmail* email);
    std::vector<QuillmarkDefine::EmailData> _loadEmailData(int type);
    void _saveEmailData(int type, const std::vector<QuillmarkDefine::EmailData>* list);
    void _saveAllEmailData();
    // Init's load of the lists of types 1 to 6 and Trash.
    void _loadEmailCaches();
    engine::Coroutine _asyncQueryEmail();
    engine::Coroutine _asyncCompleteEmail(std::string emailId, std::string data);
    // Completions of trashed mails that the backend still lists, one after the other.
    engine::Coroutine _asyncCompleteAgain(std::vector<std::string> emailIds);
    engine::Coroutine _asyncQueryServerTime();
    engine::Coroutine _asyncValidTime(std::function<void(bool)> callback);

    // ---- Event groups and filler players ----
    // "{<field>,<field>...}"; no fields: "{}".
    static std::string _getGroupDataJson(const SaveFields& fields);
    engine::Coroutine _asyncJoinGroup(int category, engine::DateTime startTime, engine::DateTime endTime,
                                      bool validateTime, int level, SaveFields fields);
    // Refills the shared join parameters and sends them (the client copies them at once).
    std::shared_ptr<Quillmark::SdkTask<Quillmark::response::Res_GroupInfo>> _sendJoinGroup(
        const std::string& userId, engine::DateTime startTime, engine::DateTime endTime, const std::string& text,
        int category, int level);
    engine::Coroutine _asyncQueryGroupMemberData(int category);
    engine::Coroutine _asyncSaveGroupData(int category, SaveFields fields);
    // Replaces the category's rows (and its cache file) with the members, when there are any.
    void _onGetGroupMemberData(int category, const Quillmark::entry::TextMap* members);
    void _convertGroupRankData(const Quillmark::entry::TextMap& members, std::vector<QuillmarkDefine::RankField>& rows);
    void _saveGroupRank(int category, const Quillmark::entry::TextMap* members);
    Quillmark::entry::TextMap _loadGroupRank(int category);
    // Whether the filler may run: a developer build on a loopback backend or a test environment.
    bool _fakeDataAllowed();
    engine::Coroutine _asyncAddFakeData(int index);
    engine::Coroutine _asyncAddFakeDataOfGroup(int category, engine::DateTime startTime, engine::DateTime endTime,
                                               int level);
    // Logs in the filler account of the device id; its user id, or empty.
    engine::Coroutine _asyncFakeLogin(std::string uid, std::string& userId);

    std::map<int, std::vector<QuillmarkDefine::RankField>> _groupRankData;
    Quillmark::entry::JoinGroupParams _joinGroupParams;
    SaveFields _dataFieldList;
    // ---- Teams ----
    engine::Coroutine _asyncQueryTeam();
    engine::Coroutine _asyncSearchTeam(std::string name);
    engine::Coroutine _asyncQueryTeamInfo(std::string teamId);
    engine::Coroutine _asyncCreateTeam(std::string logo, std::string name, std::string desc, int status, int minLevel,
                                       std::string data);
    engine::Coroutine _asyncEditTeam(std::string logo, std::string desc, int status, int minLevel);
    engine::Coroutine _asyncJoinTeam(std::string teamId);
    engine::Coroutine _asyncLeaveTeam();
    engine::Coroutine _asyncKickMember(std::string kickMemberMd5);
    engine::Coroutine _asyncAddTeamAdmin(std::string selectedMd5UserId);
    engine::Coroutine _asyncRemoveTeamAdmin(std::string selectedMd5UserId);
    engine::Coroutine _asyncSetTeamAdmin(std::string selectedMd5UserId, bool add);
    // Takes a team record from a reply; with `myTeam` (or when its members hold the player) it
    // becomes the player's team. A record without an id is never taken.
    void _onGetTeamInfo(const TeamRecord& team, bool myTeam);
    // The player has no team (any more).
    void _onLoseTeam();
    // The player's new team from a create or join: the feed starts empty.
    void _adoptTeam(const TeamRecord& team);
    // The team feed changed: the hook hears of it, then the feed's cache file is written.
    void _onTeamMsgChange();
    // Judges the reply of a request that only a team member may make: true for 200; 1005 (the
    // player has no team) loses the team; any other code goes to the error hook under `func`.
    bool _judgeMemberReply(int code, std::string_view func);

    // ---- The team feed ----
    engine::Coroutine _asyncQueryTeamMsg(bool requireSort);
    engine::Coroutine _asyncTeamChat(std::string content);
    engine::Coroutine _asyncRequestTeamHelp(int helpLimit);
    engine::Coroutine _asyncGiveTeamHelp(std::string msgId);
    engine::Coroutine _asyncSendWelfare(std::string id);
    engine::Coroutine _asyncClaimWelfare(std::string msgId);
    // The request of a feed task: the user-id step, the request `send` makes, the judgement of its
    // code (the error hook under `func`); a reply that carries the team's messages is merged.
    // `success`: the backend took it.
    template <class Res>
    engine::Coroutine _asyncTeamMsgRequest(std::function<std::shared_ptr<Quillmark::SdkTask<Res>>()> send,
                                           const char* func, const char* done, bool& success);
    // Merges a received message list into the feed (none: only the sort of `requireSort`).
    void _onGetTeamMsg(const Quillmark::Text& md5, const std::vector<Quillmark::entry::TeamMsg>* msgs, bool requireSort);
    // A raw message as the feed shows it; `valid` false for a kind the feed leaves out.
    QuillmarkDefine::TeamMsg _convertTeamMsg(const Quillmark::entry::TeamMsg* raw, int index, bool& valid);
    // A message the player adds before the backend confirms it.
    QuillmarkDefine::TeamMsg _localTeamMsg(TeamMsgType type, const QuillmarkMsgParam& param);
    static std::string _msgParam2Str(const QuillmarkMsgParam& param);
    QuillmarkMsgParam _convertMsgParam(const std::string& text);
    // The welfare messages whose end has come leave the feed (the tick, under _lockMutex).
    void _removeExpiredMsg();
    void _saveTeamMsgData();
    // The feed of the cache file; `md5` gets the stored digest.
    std::vector<QuillmarkDefine::TeamMsg> _loadTeamMsgData(std::string& md5);
    // The claim record of the welfare messages claimed on this device.
    static void _loadMsgClaimList();
    static bool _isMsgClaimed(const std::string& id);
    static void _claimMsg(const std::string& id);
    static void _removeClaimMsg(const std::string& id);
    static void _saveMsgClaimList();

    std::vector<Quillmark::entry::TeamMsg> _teamRawMsgList;
    std::string _teamMsgMd5;
    // Shared by every adapter; loaded on first use, forgotten with the singletons.
    static inline std::optional<std::vector<std::string>> _msgClaimedList;

    // ---- Team events and flags ----
    engine::Coroutine _asyncQueryBattleInfo(bool history, std::string battleId);
    engine::Coroutine _asyncQueryTeamTreasureInfo(bool history, std::string treasureId);
    engine::Coroutine _asyncCompleteTeamTreasure(std::string treasureId);
    engine::Coroutine _asyncQueryUserTeamData();
    std::vector<QuillmarkDefine::TeamBattleMemberData> _convertTeamBattleMemberData(
        const std::optional<std::vector<Quillmark::entry::TeamBattleMemberInfo>>& list);
    std::vector<QuillmarkDefine::TeamTreasureMemberData> _convertTeamTreasureMemberData(
        const std::optional<std::vector<Quillmark::entry::TeamTreasureMemberInfo>>& list);
    std::vector<QuillmarkDefine::TeamBattleTeamData> _convertTeamBattleTeamData(
        const std::optional<std::vector<std::optional<std::string>>>& list);
    void _onGetTeamBattleInfo(const std::string& battleId, std::int64_t endTime,
                              std::vector<QuillmarkDefine::TeamBattleMemberData> memberList,
                              std::vector<QuillmarkDefine::TeamBattleTeamData> globalList);
    void _onGetTeamTreasureInfo(const std::string& treasureId, std::int64_t endTime, int level, int score,
                                std::vector<QuillmarkDefine::TeamTreasureMemberData> memberList);
    void _saveTeamBattleInfo();
    void _saveTeamTreasureInfo();
    void _saveUserTeamData();
    std::optional<QuillmarkDefine::TeamBattleInfo> _loadTeamBattleInfo();
    std::optional<QuillmarkDefine::TeamTreasureInfo> _loadTeamTreasureInfo();
    std::optional<QuillmarkDefine::UserTeamData> _loadUserTeamData();

    // ---- Cache files, in the folder "QuillmarkCache" of the data folder ----
    // "RankCache" + "Global" -> "RankCache_Global".
    static std::string _cacheName(std::string_view base, std::string_view suffix);
    std::string _fileName2Path(const std::string& fileName);
    // Replaces the whole file at once (a reader never sees half of it); failures are logged.
    void _writeFile(const std::string& fileName, const std::string& content);
    // Empty for a name never written; failures are logged and read as empty.
    std::string _readFile(const std::string& fileName);
    // The cache file as the JSON object of a record. Nothing for a missing or empty file; nothing
    // and the reason in `error` for a text that is not such an object (broken, binary, cut off).
    template <class T>
    std::optional<T> _readCacheRecord(const std::string& fileName, std::string& error) {
        error.clear();
        std::string text = _readFile(fileName);
        if (text.empty()) return std::nullopt;
        engine::JsonParseResult parsed = engine::JsonParse(text);
        if (!parsed.Ok() || !parsed.Value.is_object()) {
            error = parsed.Ok() ? std::string("the cache is not a JSON object") : parsed.Error;
            return std::nullopt;
        }
        T record;
        engine::JsonRead(parsed.Value, record);
        return record;
    }

    // A log line through the hook while logging is on; `format` takes {0}, {1}, ...
    template <class... A>
    void _log(LogType level, std::string_view format, const A&... args);
    // The user and device ids that the login steps log: shortened, and only in developer builds.
    static bool LogsIds();

    std::string _cachePath;
    std::map<std::string, std::string, std::less<>> _cachePathTable;
    std::mutex _lockMutex;
    double _lastUpdateTime = 0;
    std::string _useIdMD5;
    bool _useIdMD5Known = false;
    bool _loginMutex = false;
    bool _unknownUserDropped = false;
    int _syncGeneration = 0;  // counts the logins whose record onSync took into the game
    std::mutex _fetchStrategyIdMutex;
    static inline std::map<std::string, std::string, std::less<>> _strategyIdDict;
    std::map<EmailType, std::vector<QuillmarkDefine::EmailData>> _emailDict;
    std::optional<engine::DateTime> _serverTime;
    double _timeSinceStartupWhenGetServerTime = 0;
    TeamRecord _myTeamData;
    TeamRecord _tempTeamData;
    std::vector<Quillmark::entry::TeamBaseInfo> _teamList;
    std::vector<QuillmarkDefine::TeamMsg> _teamMsgList;
    std::optional<QuillmarkDefine::TeamBattleInfo> _teamBattleInfo;
    std::optional<QuillmarkDefine::TeamTreasureInfo> _teamTreasureInfo;
    std::optional<QuillmarkDefine::UserTeamData> _userTeamData;
    int _lastTeamBattleCode = 0;
    int _lastTeamTreasureCode = 0;
    int _lastCreateTeamCode = 0;

    // ---- Leaderboards ----
    // Init's load of the rank, cycle rank and fame caches, in that order.
    void _loadRankCaches();
    // The shown length of a list of `count` rows: whole blocks of PromiseRankMaxBase, at least one.
    static int _shownRankLength(std::size_t count);
    // The frame task of a query asked for an unknown list: it ends at once, having sent nothing.
    static engine::Coroutine _noRankQuery();
    engine::Coroutine _asyncQueryRank(std::vector<std::int32_t> categories);
    void _onQueryRankSuccess(const std::vector<std::int32_t>& categories,
                             const std::map<std::int32_t, std::vector<Quillmark::entry::TopInfo>>& players,
                             const std::map<std::int32_t, std::vector<Quillmark::entry::TeamTopInfo>>& teams);
    void _onGetRankData(RankType type, const std::vector<Quillmark::entry::TopInfo>* rows);
    void _convertRankList(const std::vector<Quillmark::entry::TopInfo>* raw, std::vector<QuillmarkDefine::RankField>* rows,
                          int& rankMax);
    void _onGetTeamRankData(RankType type, const std::vector<Quillmark::entry::TeamTopInfo>* rows);
    void _convertTeamRankList(const std::string& myTeamId, const std::vector<Quillmark::entry::TeamTopInfo>& raw,
                              std::vector<QuillmarkDefine::TeamRankField>& rows);
    void _savePlayerRankData(RankType type, const std::vector<Quillmark::entry::TopInfo>* rows);
    void _saveTeamRankData(RankType type, const std::vector<Quillmark::entry::TeamTopInfo>* rows);
    std::vector<Quillmark::entry::TopInfo> _loadPlayerRankData(RankType type);
    std::vector<Quillmark::entry::TeamTopInfo> _loadTeamTopInfo(RankType type);
    static int _getRankTypeKey(RankType type);
    static RankType _getRankTypeByKey(int key);
    void _loadCycleRankCaches();

    // ---- Cycle leaderboards ----
    engine::Coroutine _asyncQueryCycleRank(std::int32_t category);
    void _onQueryCycleRankSuccess(const Quillmark::entry::CycleTopInfo& info);
    template <class T>
    QuillmarkDefine::CycleRankData<T> _onGetCycleRankData(CycleRankType type, QuillmarkDefine::CycleRankData<T> current,
                                                          const Quillmark::entry::CycleTopInfo* info,
                                                          bool (*validator)(const T&));
    template <class T>
    std::vector<T> _convertCycleRankField(const std::vector<Quillmark::Text>& texts);
    template <class T>
    int _onPostConvertCycleRankFields(std::vector<T>& rows, const std::optional<Quillmark::entry::MyCycleTopInfo>& mine,
                                      int& length, bool (*validator)(const T&));
    template <class T>
    std::vector<QuillmarkDefine::CycleMasterData<T>> _convertCycleMasterData(
        const std::vector<Quillmark::entry::CycleTopMasterInfo>& entries);
    template <class T>
    T _readCycleRow(const Quillmark::Text& text);
    void _saveCycleRankData(const Quillmark::entry::CycleTopInfo* info);
    std::optional<Quillmark::entry::CycleTopInfo> _loadCycleRankData(CycleRankType type);
    static bool _cycleRankSelfTeamValidator(const QuillmarkDefine::CycleTeamRankFiled& row);
    static CycleRankType _getCycleRankTypeByKey(int key);
    static QuillmarkDefine::CycleType _getCycleTypeByKey(int key);

    // ---- Hall of fame ----
    engine::Coroutine _asyncQueryFameInfo();
    void _saveFameInfo(const QuillmarkDefine::FameInfoList* list);
    void _loadFameInfo();

    std::map<RankType, std::vector<QuillmarkDefine::RankField>> _rankData{{RankType::Global, {}}, {RankType::Local, {}}};
    std::map<RankType, int> _rankMax{{RankType::Global, 0}, {RankType::Local, 0}};
    std::map<RankType, std::vector<QuillmarkDefine::TeamRankField>> _teamRankData{{RankType::Team, {}},
                                                                                 {RankType::TeamLocal, {}}};
    std::string _logSb;  // the multi-line logs of the conversions
    QuillmarkDefine::CycleRankData<QuillmarkDefine::CyclePlayerRankFiled> _cyclePlayerRankData{{}, {}, -1, {}, -1, {}};
    QuillmarkDefine::CycleRankData<QuillmarkDefine::CycleTeamRankFiled> _cycleTeamRankData{{}, {}, -1, {}, -1, {}};
    std::map<CycleRankType, std::pair<int, int>> _cycleRankMax{{CycleRankType::Player, {0, 0}},
                                                               {CycleRankType::Team, {0, 0}}};
    std::optional<QuillmarkDefine::FameInfoList> _fameInfoList;

private:
    std::optional<engine::DataFolder> dataFolder_;  // where the cache folder lives
    std::vector<Task> runningTasks_;
};

// A strategy's information text: the welfare it offers.
struct strategy_info {
    std::string _id;
};
TRAYFALL_JSON_RECORD(strategy_info, _id)

template <class... A>
void QuillmarkBase::_log(LogType level, std::string_view format, const A&... args) {
    if (!enableLog()) return;
    std::string text;
    try {
        text = FormatComposite(format, args...);
    } catch (const std::exception&) {
        text = std::string(format);
    }
    log(level, text);
}

}  // namespace game

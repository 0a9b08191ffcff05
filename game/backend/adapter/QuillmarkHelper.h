// QuillmarkHelper: the game's backend adapter, the one subclass of QuillmarkBase through which
// every feature reaches the backend. It supplies the device values, switches and services the
// adapter asks for, fills the local player's row of every leaderboard and event group from the
// local store, orders rank rows, makes filler rows and announces results on the event bus.
// Making the instance runs Init and registers it for the per-frame tick at priority 2; it lives
// until the singletons go (DestroySingletons), or until DestroyInstance.
//
// The team side (QuillmarkHelperTeam.cpp) sends the player's portrait and gold portrait with every
// chat, help and welfare message, announces the team results on the event bus (with the team
// analytics), keeps the local flag HasJoinedTeam and orders the feed and the team-event lists.
//
// Pending counters: the backend adds the values of "BattleCnt", "TeamTreasureCnt" and "CRScore"
// to what it holds, so each is sent as the points not yet confirmed. Whatever save carries one,
// it travels in a save of its own with the completion hook: at most one save of each counter is
// in flight; a save asked for meanwhile waits and then carries the new total; an accepted save
// takes the value it carried off the local counter (never below 0), so points added while it
// travelled stay pending.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/adapter/QuillmarkBase.h"

namespace game {

class QuillmarkHelper : public QuillmarkBase {
public:
    using InitData = QuillmarkDefine::InitData;

    QuillmarkHelper() = default;

    // The instance, made (stored, then Init, then registered at priority 2) on the first call.
    // Needs the local store open.
    static QuillmarkHelper& GetInstance();
    // Null before the first GetInstance.
    static QuillmarkHelper* ExistingInstance();
    // Stops its tasks and lets it go; the next GetInstance makes a new one.
    static void DestroyInstance();
    // Makes the game's BackendSession the adapter serves (the adapter itself is made on the
    // session's first call).
    static void InstallSession();

    // The backend environments a developer build can switch between: index 0 is no entry (the
    // defaults of Init stay); 1 production, 2 the external test server, 3 and 4 the test servers
    // of the local network. The addresses are settings (QuillmarkConfig).
    static const std::vector<std::optional<InitData>>& Environments();
    // The entry of an index; none for 0 and any index outside the table.
    static std::optional<InitData> Environment(int index);

    // The cached mails of the type.
    int GetEmailCount(EmailType type);

    // The adapter's saves with the pending counters taken out of them (see above).
    void SaveData(const SaveFields& fields);
    void SaveDataWithCallback(const SaveFields& fields);

    // ---- Service side ----
    bool enableLog() override;
    std::optional<InitData> getInitData() override;
    std::string getCountryCode() override;
    std::string getVersionName() override;
    std::string getDeviceId() override;
    std::string getFacebookId() override;
    std::string getAppleId() override;
    std::string getName() override;
    engine::DateTime getNow() override;
    engine::DateTime getUtcNow() override;
    // The local portrait and the gold portrait's end (server time); the help also tells whether
    // the gold portrait runs, the welfare names its welfare id.
    QuillmarkMsgParam getTeamChatParam() override;
    QuillmarkMsgParam getTeamHelpParam() override;
    QuillmarkMsgParam getTeamWelfareParam(const std::string& welfareId) override;
    void showWaiting(bool show) override;
    void excuteCoroutine(engine::Coroutine task) override;
    void log(LogType level, const std::string& text) override;
    bool enableSaveData() override;
    bool enableTimeValid() override;

    // ---- Account, save, mail ----
    // The record a login returns is taken into the local store only when the store holds a new
    // player's progress (it was lost or started over) and the record is further on; true then.
    // Otherwise the local progress stands and the next save sends it.
    bool onSync(LoginType, const QuillmarkDefine::UserInfo& info) override;
    void onLoginOver(bool) override {}
    void onSaveDataOver(const std::string& fieldName, bool success) override;
    void onQueryEmailOver(bool success) override;
    void onCompleteEmailOver() override;
    void onCompleteEmailResult(bool) override {}

    // ---- Leaderboards, cycles, groups ----
    void onQueryRankOver(bool success) override;
    void onQueryCycleRankOver(bool success) override;
    void onQueryGroupOver(int category, bool success) override;
    void onQueryFameInfoOver(bool) override {}
    void onSetLocalRankData(QuillmarkData* data) override;
    void onSetCycleRankLocalData(QuillmarkData* data) override;
    void onSetLocalDataOfGroup(int category, QuillmarkData* data) override;
    void reSortRank(std::vector<QuillmarkDefine::RankField>& rows) override;
    void reSortGroup(int category, std::vector<QuillmarkDefine::RankField>* rows) override;
    void reSortTeamGroup(std::vector<QuillmarkDefine::TeamRankField>& rows) override;
    void onSetFakeData(QuillmarkData* data) override;
    void onSetFakeDataOfGroup(int category, QuillmarkData* data) override;

    // ---- Team side ----
    // The player's team flags, when the player has a team; without one it ends at once.
    engine::Coroutine RefreshUserTeamData(bool showWait);
    // The running event while no event id is remembered, else the remembered (past) one.
    engine::Coroutine RefreshTeamBattle(bool showWait);
    engine::Coroutine RefreshTeamTreasure(bool showWait);
    // Whether the player has ever created or joined a team on this device.
    static bool HasJoinedTeam();

    void onSetLocalDataOfTeamBattle(QuillmarkDefine::TeamBattleInfo*) override {}
    void onSetLocalDataOfTeamTreasure(QuillmarkDefine::TeamTreasureInfo*) override {}
    // Contribution descending, ties by team id.
    void reSortTeamBattleTeam(std::vector<QuillmarkDefine::TeamBattleTeamData>& rows) override;
    // Points descending (a banned member counts -1), ties by member digest.
    void reSortTeamBattleMember(std::vector<QuillmarkDefine::TeamBattleMemberData>& rows) override;
    void reSortTeamTreasureMember(std::vector<QuillmarkDefine::TeamTreasureMemberData>& rows) override;
    // A toast on the home screen.
    void onJoinTeamFull() override;
    void onCreateTeamOver(bool success) override;
    void onJoinTeamOver(bool success) override;
    void onEditTeamOver(bool success) override;
    void onAddTeamAdminOver(bool) override {}
    void onRemoveTeamAdminOver(bool) override {}
    void onLoseTeam() override;
    void onQueryTeamInfoOver(bool success) override;
    void onQueryTeamOver(bool) override {}
    void onSearchTeamOver(bool success) override;
    // Whatever the result: the team window reloads the team on it.
    void onLeaveTeamOver(bool success) override;
    void onKickMemberOver(bool) override {}
    void onQueryTeamMsgOver(bool success, bool update) override;
    void onTeamChatOver() override;
    void onTeamChatResult(bool success) override;
    void onRequestTeamHelpOver() override;
    void onRequestTeamHelpResult(bool success) override;
    void onGiveTeamHelpOver(const std::string& msgId) override;
    void onGiveTeamHelpResult(bool success, const std::string& msgId) override;
    void onSendWelfareOver() override;
    void onSendWelfareResult(bool success) override;
    void onClaimWelfareOver(const std::string& msgId) override;
    void onClaimWelfareResult(bool) override {}
    void onQueryTeamBattleResult(bool success) override;
    void onQueryHistoryTeamBattleResult(bool success) override;
    void onQueryTeamTreasureResult(bool) override {}
    void onQueryHistoryTeamTreasureResult(bool) override {}
    void onCompleteTeamTreasureResult(bool) override {}
    void onQueryUserTeamDataResult(bool success) override;
    // Every message of a sender carries that sender's latest gold-portrait end.
    void onTeamMsgChange(std::vector<QuillmarkDefine::TeamMsg>& messages) override;
    // Unclaimed welfare of others first; within each part the newer first.
    void onSortTeamMsg(std::vector<QuillmarkDefine::TeamMsg>& messages) override;
    void onRemoveExpiredMsg() override;

private:
    struct PendingCounter {
        bool InFlight = false;
        int Sent = 0;       // the value the save in flight carries
        bool Held = false;  // a save was asked for while one was in flight
    };

    void Save(const SaveFields& fields, bool useCallback);
    // After a successful create or join: the flag, the events and the analytics.
    void OnCreateOrJoinTeam(bool created);
    void SaveCounter(const std::string& key, int value);

    std::map<std::string, PendingCounter, std::less<>> counters_;
};

}  // namespace game

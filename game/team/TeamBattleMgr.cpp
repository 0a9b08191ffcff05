// The team battle's real manager, installed at boot in the slot of its face (game/meta).
#include "game/meta/TeamBattleMgr.h"

#include <array>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/TeamEventWeek.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

// The player's entry in the member list: one with data and the player's id.
const Define::TeamBattleMemberData* FindMe(const Define::TeamBattleInfo& info, const std::string& me) {
    // An empty id must match nobody, or a member entry with an empty id would pass as the player.
    if (me.empty()) return nullptr;
    for (const auto& member : info.TeamMemberList)
        if (member.userData && member.userIdMd5 == me) return &member;
    return nullptr;
}

}  // namespace

// The real battle: its running state in the local store, its lists and flags at the backend adapter.
class TeamBattleManager final : public TeamBattleMgr {
public:
    TeamBattleManager() = default;
    // A copy asks on its own: a question in flight stays with the manager that asked it.
    TeamBattleManager(const TeamBattleManager& other) : TeamBattleMgr(other) {}
    // Assigns nothing: query_ names its own manager as owner, so taking over the other's state
    // would finish the wrong manager's battle.
    TeamBattleManager& operator=(const TeamBattleManager&) { return *this; }

    bool IsActive() override;
    bool IsEnded() override;
    bool HasBattleId() override;
    void TryStartTeamBattle() override;
    TeamBattleJoinStatus GetJoinStatus() override;
    TeamBattleJoinStatus GetJoinStatusWithBan() override;
    int GetMyRank(bool isMember, int& count) override;
    bool HasContributed() override;
    void FinishBattle(int teamPlace, int memberPlace) override;
    void FinishBattleWithoutId() override;
    engine::TimeSpan GetRemainingTime() override;
    void ShowRemainingTime(engine::RichText* label) override;

private:
    // The backend question of FinishBattleWithoutId: its task holds the state weakly, so a task
    // that outlives its manager (replaced in the slot) finds it gone.
    using QueryState = TeamEventQuery<TeamBattleManager>;
    // Static, so the task holds no pointer to the manager across its wait and reaches it only
    // through the state.
    static engine::Coroutine QueryThenFinish(std::weak_ptr<QueryState> state);
    // The manager keeps the state alive, and the state points back at it as owner. Once the
    // manager is gone, the task's weak pointer no longer locks.
    std::shared_ptr<QueryState> query_ = std::make_shared<QueryState>(QueryState{this, false, {}});
};

// Stays true after the end time has passed, until FinishBattle writes 0; that gap is what IsEnded
// reports.
bool TeamBattleManager::IsActive() { return LocalStore::GetInt(PrefKey::TeamBattleState) > 0; }

bool TeamBattleManager::IsEnded() {
    return IsActive() && engine::DateTime::UtcNow() >= LocalStore::GetDateTime(PrefKey::TeamBattleEndTime);
}

bool TeamBattleManager::HasBattleId() { return !QuillmarkHelper::GetInstance().TeamBattleId().empty(); }

// Starts a battle only when neither this event nor the team treasure is running, the present
// moment lies inside the weekly window, and the player has reached the start level. The window
// includes its start and excludes its end, matching IsEnded, which is already true at the end
// moment itself.
void TeamBattleManager::TryStartTeamBattle() {
    if (IsActive() || TeamTreasureMgr::GetInstance().IsActive()) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    const TeamEventWindow window = TeamEventWindowAt(now, StartDay, StartHour, DurationDays);
    if (now < window.Start || now >= window.End) return;
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    if (level < TeamEventStartLevel("team_battle")) return;

    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    // The id and the user's team flags of an earlier battle go before the new state is stored, so
    // GetJoinStatus and HasContributed don't judge this battle by old flags.
    backend.SetTeamBattleId("");
    backend.ClearUserTeamData();
    LocalStore::SetInt(PrefKey::TeamBattleState, 1);
    // The stored end is also how QueryThenFinish later recognises the backend's answer as being
    // about this battle.
    LocalStore::SetDateTime(PrefKey::TeamBattleEndTime, window.End);
    LocalStore::SetInt(PrefKey::BattleCnt, 0);
    LocalStore::SetInt(PrefKey::TotalBattleCnt, 0);
    // FinishBattle subtracts this from the level at the end to report the levels passed.
    LocalStore::SetInt(PrefKey::TeamBattleStartLv, level);
    SDKInterface::GetInstance().TrackTA("start_team_battle", [level](TaProperties& p) { p.emplace_back("level_id", level); });
    // Sent last, so that listeners find the complete new state in the store.
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamBattle, {});
}

// Goes from local facts to backend ones, and the first obstacle decides. Flags that haven't
// arrived give Unknown, which keeps them apart from a battle the backend reports as not open.
TeamBattleJoinStatus TeamBattleManager::GetJoinStatus() {
    if (!IsActive() || IsEnded()) return TeamBattleJoinStatus::NotOpen;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    if (backend.TeamId().empty()) return TeamBattleJoinStatus::NoTeam;
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    if (!flags) return TeamBattleJoinStatus::Unknown;
    if (!flags->isBattleOpen) return TeamBattleJoinStatus::NotOpen;
    return flags->isBattleLessMinMember ? TeamBattleJoinStatus::MemberLack : TeamBattleJoinStatus::OK;
}

// The ban is looked at only when nothing else stands in the way, so a banned player without a team
// still gets NoTeam.
TeamBattleJoinStatus TeamBattleManager::GetJoinStatusWithBan() {
    const TeamBattleJoinStatus status = GetJoinStatus();
    if (status != TeamBattleJoinStatus::OK) return status;
    const Define::UserTeamData* flags = QuillmarkHelper::GetInstance().GetUserTeamData();
    return flags && flags->isBattleBan ? TeamBattleJoinStatus::Ban : TeamBattleJoinStatus::OK;
}

// Gives the place counted from 1, or 0 when there is none, and sets count to the length of the
// list searched. The player at index 2 of 30 members gets 3 with count 30. A player missing from a
// loaded member list gets 0 but still has the count; without battle info both are 0.
int TeamBattleManager::GetMyRank(bool isMember, int& count) {
    count = 0;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    const Define::TeamBattleInfo* info = backend.GetBattleInfo();
    if (!info) return 0;
    if (isMember) {
        count = static_cast<int>(info->TeamMemberList.size());
        const std::string& me = backend.UserIdMD5();
        if (me.empty()) return 0;
        for (std::size_t i = 0; i < info->TeamMemberList.size(); ++i) {
            const auto& member = info->TeamMemberList[i];
            if (member.userData && member.userIdMd5 == me) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    const std::string team = backend.TeamId();
    if (team.empty()) return 0;
    count = static_cast<int>(info->GlobalList.size());
    for (std::size_t i = 0; i < info->GlobalList.size(); ++i)
        if (info->GlobalList[i].teamId == team) return static_cast<int>(i) + 1;
    return 0;
}

// Needs the flags, the battle info and the player's own member entry; if one is missing the answer
// is no, just as for a ban or a count of 0.
bool TeamBattleManager::HasContributed() {
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    if (!flags || flags->isBattleBan) return false;
    const Define::TeamBattleInfo* info = backend.GetBattleInfo();
    if (!info) return false;
    const Define::TeamBattleMemberData* me = FindMe(*info, backend.UserIdMD5());
    return me && me->userData->BattleCnt > 0;
}

// A negative place means look it up in the backend's lists, while 0 means no place and so no
// award. Does nothing while the battle still runs.
void TeamBattleManager::FinishBattle(int teamPlace, int memberPlace) {
    if (!IsEnded()) return;
    int count = 0;
    if (teamPlace < 0) teamPlace = GetMyRank(false, count);
    if (memberPlace < 0) memberPlace = GetMyRank(true, count);
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    // Started at level 40 and now at 52, the player has passed 12.
    const int passed = level - LocalStore::GetInt(PrefKey::TeamBattleStartLv);
    SDKInterface::GetInstance().TrackTA("end_team_battle", [&](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("rank_num", teamPlace);
        p.emplace_back("pass_level_count", passed);
    });
    // Cleared before the awards are granted, so a second call stops at IsEnded and can't grant
    // them again.
    LocalStore::SetInt(PrefKey::TeamBattleState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamBattle, {});
    if (!HasContributed()) return;

    std::vector<PropConfig> awards;
    // Team and member awards are gathered in one list, so a single window shows both.
    if (teamPlace >= 1) MergeAwards(awards, GetRankAward(teamPlace, false).Awrads);
    if (memberPlace >= 1) MergeAwards(awards, GetRankAward(memberPlace, true).Awrads);
    if (awards.empty()) return;
    for (const PropConfig& award : awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::TeamBattle, false, false);
    // The list is moved into the window's payload, which has to come after the loop that grants
    // from it.
    UIMgr::GetInstance().Open(
        UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))});
}

void TeamBattleManager::FinishBattleWithoutId() {
    // IsEnded is tested first, so a battle still running never reaches TryBegin, which decides
    // whether a question may start now.
    if (!IsEnded() || !query_->TryBegin(engine::DateTime::UtcNow())) return;
    Pool<CoroutineRunner>::Get()->Run(QueryThenFinish(query_), true);
}

engine::Coroutine TeamBattleManager::QueryThenFinish(std::weak_ptr<QueryState> state) {
    QueryState::Lower lower{state};
    co_await QuillmarkHelper::GetInstance().RefreshTeamBattle(false);
    // The manager may have been replaced during the wait. There is no further wait after this, so
    // the state is locked once for the rest of the task.
    std::shared_ptr<QueryState> live = state.lock();
    if (!live) co_return;
    live->querying = false;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    switch (TeamEventAnswerOf(backend.LastTeamBattleCode())) {
        case TeamEventAnswer::Failed:
            // The points are at the backend: the battle stays ended and asks again later.
            live->retry.Failed(engine::DateTime::UtcNow());
            co_return;
        case TeamEventAnswer::NoEvent:
            live->retry.Reset();
            // Zeros instead of -1 keep FinishBattle from looking up places, so the battle closes
            // without awards.
            live->owner->FinishBattle(0, 0);
            co_return;
        case TeamEventAnswer::Answered: {
            live->retry.Reset();
            // Asked long after the end, the backend answers a later battle: that one's places are
            // not this battle's.
            const Define::TeamBattleInfo* info = backend.GetBattleInfo();
            // The end time identifies the battle: it was stored from the window at the start and
            // has to equal the backend's exactly.
            const bool same = info && info->EndTime == LocalStore::GetDateTime(PrefKey::TeamBattleEndTime);
            if (same)
                live->owner->FinishBattle(-1, -1);
            else
                live->owner->FinishBattle(0, 0);
            co_return;
        }
    }
}

// Negative once the end has passed.
engine::TimeSpan TeamBattleManager::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::TeamBattleEndTime) - engine::DateTime::UtcNow();
}

void TeamBattleManager::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

// Defined here because TeamBattleManager is declared only in this source.
std::unique_ptr<TeamBattleMgr> TeamBattleMgr::Create() { return std::make_unique<TeamBattleManager>(); }

}  // namespace game

// The team treasure's real manager, installed at boot in the slot of its face (game/meta).
#include "game/meta/TeamTreasureMgr.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamEventWeek.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

using Define = QuillmarkDefine;

// Finds the player's own row by hashed user id. An empty id matches nobody, even if some row
// carries an empty id too. The pointer refers into info and is valid only as long as its member
// list is unchanged.
const Define::TeamTreasureMemberData* FindMe(const Define::TeamTreasureInfo& info, const std::string& me) {
    if (me.empty()) return nullptr;
    for (const auto& member : info.TeamMemberList)
        if (member.userIdMd5 == me) return &member;
    return nullptr;
}

int ClaimedBoxes() {
    int claimed = 0;
    // The comparison binds tighter than +=, so each box adds 0 or 1 whatever its state value is.
    for (int box = 0; box < TeamTreasureMgr::BoxCount; ++box) claimed += PlayerData::GetTeamTreasureClaimState(box) > 0;
    return claimed;
}

}  // namespace

// The real treasure: its rules over the local store and the treasure record of the backend adapter.
class TeamTreasureManager final : public TeamTreasureMgr {
public:
    TeamTreasureManager() = default;
    // A copy asks on its own: a question in flight stays with the manager that asked it.
    TeamTreasureManager(const TeamTreasureManager& other) : TeamTreasureMgr(other) {}
    // Copies nothing on purpose: query_ holds a pointer back to its owner, and taking over another
    // manager's state would make the answer settle the wrong object.
    TeamTreasureManager& operator=(const TeamTreasureManager&) { return *this; }

    bool IsActive() override;
    bool IsEnded() override;
    engine::TimeSpan GetRemainingTime() override;
    void ShowRemainingTime(engine::RichText* label) override;
    void TryStartTeamTreasure() override;
    void EndTeamTreasure() override;
    TeamTreasureJoinStatus GetJoinStatus(bool checkTime) override;
    TeamTreasureJoinStatus GetCreditStatus() override;
    PropConfig GetRankAward(int rank) override;
    int GetOwnContribution(const QuillmarkDefine::TeamTreasureInfo* info) override;
    int GetMyRank() override;
    bool HasClaimableStage() override;
    bool AllStagesClaimed(bool reachedOnly) override;
    bool HasTreasureId() override;
    void SettleEnded() override;

private:
    using QueryState = TeamEventQuery<TeamTreasureManager>;
    // Static and handed a weak pointer by value, so the suspended coroutine keeps neither the
    // manager nor its query state alive and can tell on resuming whether they are gone.
    static engine::Coroutine QueryThenSettle(std::weak_ptr<QueryState> state);
    // Grants what the answered event owes the player and ends it.
    void GrantOwedAndEnd();
    // Shared only so that the coroutine can watch it weakly. The copy constructor does not list
    // this member, so the initializer runs again there and each manager gets a state whose owner
    // is itself.
    std::shared_ptr<QueryState> query_ = std::make_shared<QueryState>(QueryState{this, false, {}});
};

bool TeamTreasureManager::IsActive() { return LocalStore::GetInt(PrefKey::TeamTreasureActivityState) > 0; }

// False while no treasure is active, so an end time left over in the store does not count. The end
// moment itself already counts as ended.
bool TeamTreasureManager::IsEnded() {
    return IsActive() && engine::DateTime::UtcNow() >= LocalStore::GetDateTime(PrefKey::TeamTreasureActivityEndTime);
}

// Goes negative once the end time has passed; nothing is clamped here.
engine::TimeSpan TeamTreasureManager::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::TeamTreasureActivityEndTime) - engine::DateTime::UtcNow();
}

void TeamTreasureManager::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

// Opens the treasure for the current window if no treasure or team battle is running, this window
// was not used before, the time lies in [Start, End) and the player's level is high enough.
// Everything a new run counts from is then reset in the local store.
void TeamTreasureManager::TryStartTeamTreasure() {
    if (IsActive() || TeamBattleMgr::GetInstance().IsActive()) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    const TeamEventWindow window = TeamEventWindowAt(now, StartDay, StartHour, DurationDays);
    const int year = window.Start.Year(), month = window.Start.Month(), day = window.Start.Day();
    // The record is keyed by the window's start date and written at the start below, so a treasure
    // that was ended early does not start a second time in the same window.
    if (PlayerData::HasTeamTreasureRecord(year, month, day)) return;
    if (now < window.Start || now >= window.End) return;
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    if (level < TeamEventStartLevel("team_treasure")) return;

    SDKInterface::GetInstance().TrackTA("start_team_treasure", [level](TaProperties& p) { p.emplace_back("level_id", level); });
    // An id kept from an earlier treasure would make HasTreasureId answer true for this one, and
    // SettleEnded sends no query while an id is held.
    QuillmarkHelper::GetInstance().SetTeamTreasureId("");
    LocalStore::SetInt(PrefKey::TeamTreasureActivityState, 1);
    PlayerData::AddTeamTreasureRecord(year, month, day);
    LocalStore::SetDateTime(PrefKey::TeamTreasureActivityEndTime, window.End);
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 0);
    LocalStore::SetInt(PrefKey::TotalTeamTreasureCnt, 0);
    PlayerData::ClearTeamTreasureClaimState();
    // EndTeamTreasure subtracts this from the level at that time: started at 120 and ended at 135,
    // it reports 15 passed levels.
    LocalStore::SetInt(PrefKey::TeamTreasureStartLv, level);
    // Dispatched last, so listeners that read the store see the finished reset.
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamTreasure, {});
}

// Does nothing when no treasure is active, so a repeated call neither reports nor dispatches
// twice. It grants nothing itself; GrantOwedAndEnd collects the awards before calling it.
void TeamTreasureManager::EndTeamTreasure() {
    if (!IsActive()) return;
    const int passed = LocalStore::GetInt(PrefKey::CurLevel) - LocalStore::GetInt(PrefKey::TeamTreasureStartLv);
    const Define::TeamTreasureInfo* info = QuillmarkHelper::GetInstance().GetTreasureInfo();
    const int teamLevel = info ? info->Level : 0;
    const int claimed = ClaimedBoxes();
    const int rank = GetMyRank();
    SDKInterface::GetInstance().TrackTA("end_team_treasure", [&](TaProperties& p) {
        p.emplace_back("pass_level_count", passed);
        p.emplace_back("team_level", teamLevel);
        p.emplace_back("claim_num", claimed);
        p.emplace_back("rank_num", rank);
    });
    LocalStore::SetInt(PrefKey::TeamTreasureActivityState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamTreasure, {});
}

// With checkTime false the local activity state is ignored and only the team and its flags decide.
// Unknown means that the team is known but its flags are not there yet, which callers should keep
// apart from NotOpen.
TeamTreasureJoinStatus TeamTreasureManager::GetJoinStatus(bool checkTime) {
    if (checkTime && (!IsActive() || IsEnded())) return TeamTreasureJoinStatus::NotOpen;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    if (backend.TeamId().empty()) return TeamTreasureJoinStatus::NoTeam;
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    if (!flags) return TeamTreasureJoinStatus::Unknown;
    return flags->isTreasureOpen ? TeamTreasureJoinStatus::OK : TeamTreasureJoinStatus::NotOpen;
}

// Narrows GetJoinStatus for earning: a player who changed team and has already claimed from a
// treasure gets Ban, although GetJoinStatus still answers OK.
TeamTreasureJoinStatus TeamTreasureManager::GetCreditStatus() {
    const TeamTreasureJoinStatus status = GetJoinStatus(true);
    if (status != TeamTreasureJoinStatus::OK) return status;
    const Define::UserTeamData* flags = QuillmarkHelper::GetInstance().GetUserTeamData();
    if (flags && flags->isTreasureChangeTeam && PlayerData::HasClaimedTeamTreasure()) return TeamTreasureJoinStatus::Ban;
    return TeamTreasureJoinStatus::OK;
}

// A positive rank is looked up as given, for any row of the list. Zero or less asks for the
// player's own award, which first has to pass the checks on membership, ban and contribution.
PropConfig TeamTreasureManager::GetRankAward(int rank) {
    if (rank <= 0) {
        // The list shows no award beside a member without items or a barred one.
        const Define::TeamTreasureInfo* info = QuillmarkHelper::GetInstance().GetTreasureInfo();
        const Define::TeamTreasureMemberData* me = info ? FindMe(*info, QuillmarkHelper::GetInstance().UserIdMD5()) : nullptr;
        if (!me || me->isBan || GetOwnContribution(info) < 1) return {PropType::None, 0};
        rank = GetMyRank();
    }
    return TeamTreasureMgr::GetRankAward(rank);
}

// A null info means the backend's current record. The count in the player's own row wins over the
// local one and is not added to it: with 12 in the row and 5 in the store the answer is 12. The
// local count serves only while the record, the row or its user data is absent.
int TeamTreasureManager::GetOwnContribution(const Define::TeamTreasureInfo* info) {
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    if (!info) info = backend.GetTreasureInfo();
    const int pending = LocalStore::GetInt(PrefKey::TeamTreasureCnt);
    if (!info) return pending;
    const Define::TeamTreasureMemberData* me = FindMe(*info, backend.UserIdMD5());
    return me && me->userData ? me->userData->TeamTreasureCnt : pending;
}

// The rank is the position in the member list plus one, so it relies on the order in which the
// record lists the members. 0 means that there is no record, no user id or no own row.
int TeamTreasureManager::GetMyRank() {
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    const Define::TeamTreasureInfo* info = backend.GetTreasureInfo();
    const std::string& me = backend.UserIdMD5();
    if (!info || me.empty()) return 0;
    for (std::size_t i = 0; i < info->TeamMemberList.size(); ++i)
        if (info->TeamMemberList[i].userIdMd5 == me) return static_cast<int>(i) + 1;
    return 0;
}

// A box is claimable when it is unclaimed and the team's score has reached its target, but a
// player who contributed nothing gets false whatever the score.
bool TeamTreasureManager::HasClaimableStage() {
    const Define::TeamTreasureInfo* info = QuillmarkHelper::GetInstance().GetTreasureInfo();
    if (!info || GetOwnContribution(nullptr) < 1) return false;
    const std::vector<int> targets = GetStageTargets(info->Level);
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (PlayerData::GetTeamTreasureClaimState(static_cast<int>(i)) <= 0 && info->Score >= targets[i]) return true;
    return false;
}

// With targets 10, 20, 30, a score of 25 and the first two boxes claimed, reachedOnly true answers
// true, because the third box is out of reach, while false answers false. Without a record the
// answer is false.
bool TeamTreasureManager::AllStagesClaimed(bool reachedOnly) {
    const Define::TeamTreasureInfo* info = QuillmarkHelper::GetInstance().GetTreasureInfo();
    if (!info) return false;
    const std::vector<int> targets = GetStageTargets(info->Level);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (PlayerData::GetTeamTreasureClaimState(static_cast<int>(i)) >= 1) continue;
        if (!reachedOnly || info->Score >= targets[i]) return false;
    }
    return true;
}

bool TeamTreasureManager::HasTreasureId() { return !QuillmarkHelper::GetInstance().TeamTreasureId().empty(); }

// Settles an ended treasure in the background and may be called repeatedly: it returns at once
// while a query is running, before the end, when a treasure id is held, or when TryBegin refuses.
void TeamTreasureManager::SettleEnded() {
    if (query_->querying || !IsEnded()) return;
    // Out of the team, nothing of it can be claimed any more.
    if (QuillmarkHelper::GetInstance().TeamId().empty()) {
        EndTeamTreasure();
        return;
    }
    if (HasTreasureId() || !query_->TryBegin(engine::DateTime::UtcNow())) return;
    Pool<CoroutineRunner>::Get()->Run(QueryThenSettle(query_), true);
}

engine::Coroutine TeamTreasureManager::QueryThenSettle(std::weak_ptr<QueryState> state) {
    QueryState::Lower lower{state};
    co_await QuillmarkHelper::GetInstance().RefreshTeamTreasure(false);
    // The manager may have been destroyed during the wait. Its state is then gone as well, and
    // owner must not be touched.
    std::shared_ptr<QueryState> live = state.lock();
    if (!live) co_return;
    live->querying = false;
    switch (TeamEventAnswerOf(QuillmarkHelper::GetInstance().LastTeamTreasureCode())) {
        case TeamEventAnswer::Failed:
            // The treasure stays active after a failure, so a later SettleEnded can ask again and
            // nothing owed is lost.
            live->retry.Failed(engine::DateTime::UtcNow());
            co_return;
        case TeamEventAnswer::NoEvent:
            live->retry.Reset();
            live->owner->EndTeamTreasure();
            co_return;
        case TeamEventAnswer::Answered:
            live->retry.Reset();
            live->owner->GrantOwedAndEnd();
            co_return;
    }
}

void TeamTreasureManager::GrantOwedAndEnd() {
    // The treasure may have been ended while the query was under way; granting now would pay for
    // it again.
    if (!IsActive()) return;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    const Define::TeamTreasureInfo* info = backend.GetTreasureInfo();
    // Asked long after the end, the backend answers a later event, which owes nothing for this one.
    if (!info || info->EndTime != LocalStore::GetDateTime(PrefKey::TeamTreasureActivityEndTime)) {
        EndTeamTreasure();
        return;
    }
    std::vector<PropConfig> awards;
    const Define::TeamTreasureMemberData* me = FindMe(*info, backend.UserIdMD5());
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    // Such a player gets no boxes here, but the rank award below does not depend on this flag.
    const bool displayOnly = flags && flags->isTreasureChangeTeam && PlayerData::HasClaimedTeamTreasure();
    if (GetOwnContribution(info) >= 1 && !(me && me->isBan) && !displayOnly) {
        const std::vector<int> targets = GetStageTargets(info->Level);
        bool claimed = false;
        // Bounded by both the claim slots and the targets. With targets 10, 20, 30, a score of 25
        // and box 0 already claimed, only box 1 is granted.
        for (int box = 0; box < BoxCount && box < static_cast<int>(targets.size()); ++box) {
            if (PlayerData::GetTeamTreasureClaimState(box) > 0 || info->Score < targets[static_cast<std::size_t>(box)]) continue;
            PlayerData::SetTeamTreasureClaimState(box, 1);
            if (auto stage = GetStageAwards(box, info->Level)) awards.insert(awards.end(), stage->begin(), stage->end());
            claimed = true;
        }
        // Sent once after the loop, however many boxes were claimed, and not at all when there
        // were none.
        if (claimed) Pool<CoroutineRunner>::Get()->Run(backend.CompleteTeamTreasure(backend.TeamTreasureId(), false), false);
    }
    // 0 asks for the player's own award, with GetRankAward doing its own checks on ban and
    // contribution.
    const PropConfig rank = GetRankAward(0);
    if (rank.Type != PropType::None) awards.push_back(rank);
    GameUtil::MergeSameProps(awards);
    // Comes after the boxes are marked, so the reported claim count includes them, and before the
    // props are added, so that another call stops at the IsActive check and does not grant twice.
    EndTeamTreasure();
    if (awards.empty()) return;
    for (const PropConfig& award : awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::TeamTreasure);
    // The list is moved into the window's payload, so this has to follow the loop that reads it.
    UIMgr::GetInstance().Open(
        UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))});
}

std::unique_ptr<TeamTreasureMgr> TeamTreasureMgr::Create() { return std::make_unique<TeamTreasureManager>(); }

}  // namespace game

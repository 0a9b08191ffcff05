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

const std::array<TeamBattleAward, 5>& TeamAwards() {
    static const std::array<TeamBattleAward, 5> table{{
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_4, {{PropType::Coin, 6000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_3, {{PropType::Coin, 3000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_2, {{PropType::Coin, 2000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_1, {{PropType::Coin, 1500}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_1, {{PropType::Coin, 1000}}},
    }};
    return table;
}

const std::array<TeamBattleAward, 3>& MemberAwards() {
    static const std::array<TeamBattleAward, 3> table{{
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_4, {{PropType::Coin, 1000}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_3, {{PropType::Coin, 500}}},
        {SpriteName::UI_ICON_COMMON_COIN_GROUP_2, {{PropType::Coin, 200}}},
    }};
    return table;
}

template <class Table>
TeamBattleAward Row(const Table& table, int place) {
    if (place < 1 || place > static_cast<int>(table.size())) return {};
    return table[static_cast<std::size_t>(place - 1)];
}

// The player's entry in the member list: one with data and the player's id.
const Define::TeamBattleMemberData* FindMe(const Define::TeamBattleInfo& info, const std::string& me) {
    if (me.empty()) return nullptr;
    for (const auto& member : info.TeamMemberList)
        if (member.userData && member.userIdMd5 == me) return &member;
    return nullptr;
}

}  // namespace

bool TeamBattleMgr::IsActive() { return LocalStore::GetInt(PrefKey::TeamBattleState) > 0; }

bool TeamBattleMgr::IsEnded() {
    return IsActive() && engine::DateTime::UtcNow() >= LocalStore::GetDateTime(PrefKey::TeamBattleEndTime);
}

bool TeamBattleMgr::HasBattleId() { return !QuillmarkHelper::GetInstance().TeamBattleId().empty(); }

void TeamBattleMgr::TryStartTeamBattle() {
    if (IsActive() || TeamTreasureMgr::GetInstance().IsActive()) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    const TeamEventWindow window = TeamEventWindowAt(now, StartDay, StartHour, DurationDays);
    if (now < window.Start || now >= window.End) return;
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    if (level < TeamEventStartLevel("team_battle")) return;

    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    backend.SetTeamBattleId("");
    backend.ClearUserTeamData();
    LocalStore::SetInt(PrefKey::TeamBattleState, 1);
    LocalStore::SetDateTime(PrefKey::TeamBattleEndTime, window.End);
    LocalStore::SetInt(PrefKey::BattleCnt, 0);
    LocalStore::SetInt(PrefKey::TotalBattleCnt, 0);
    LocalStore::SetInt(PrefKey::TeamBattleStartLv, level);
    SDKInterface::GetInstance().TrackTA("start_team_battle", [level](TaProperties& p) { p.emplace_back("level_id", level); });
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamBattle, {});
}

TeamBattleJoinStatus TeamBattleMgr::GetJoinStatus() {
    if (!IsActive() || IsEnded()) return TeamBattleJoinStatus::NotOpen;
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    if (backend.TeamId().empty()) return TeamBattleJoinStatus::NoTeam;
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    if (!flags) return TeamBattleJoinStatus::Unknown;
    if (!flags->isBattleOpen) return TeamBattleJoinStatus::NotOpen;
    return flags->isBattleLessMinMember ? TeamBattleJoinStatus::MemberLack : TeamBattleJoinStatus::OK;
}

TeamBattleJoinStatus TeamBattleMgr::GetJoinStatusWithBan() {
    const TeamBattleJoinStatus status = GetJoinStatus();
    if (status != TeamBattleJoinStatus::OK) return status;
    const Define::UserTeamData* flags = QuillmarkHelper::GetInstance().GetUserTeamData();
    return flags && flags->isBattleBan ? TeamBattleJoinStatus::Ban : TeamBattleJoinStatus::OK;
}

int TeamBattleMgr::GetMyRank(bool isMember, int& count) {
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

bool TeamBattleMgr::HasContributed() {
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    const Define::UserTeamData* flags = backend.GetUserTeamData();
    if (!flags || flags->isBattleBan) return false;
    const Define::TeamBattleInfo* info = backend.GetBattleInfo();
    if (!info) return false;
    const Define::TeamBattleMemberData* me = FindMe(*info, backend.UserIdMD5());
    return me && me->userData->BattleCnt > 0;
}

TeamBattleAward TeamBattleMgr::GetRankAward(int place, bool isMember) {
    return isMember ? Row(MemberAwards(), place) : Row(TeamAwards(), place);
}

void TeamBattleMgr::AddAward(std::vector<PropConfig>& list, const PropConfig& award) {
    for (PropConfig& entry : list) {
        if (entry.Type != award.Type) continue;
        entry = PropConfig(entry.Type, entry.Count + award.Count);
        return;
    }
    list.push_back(award);
}

void TeamBattleMgr::MergeAwards(std::vector<PropConfig>& list, const std::vector<PropConfig>& awards) {
    for (const PropConfig& award : awards) AddAward(list, award);
}

void TeamBattleMgr::FinishBattle(int teamPlace, int memberPlace) {
    if (!IsEnded()) return;
    int count = 0;
    if (teamPlace < 0) teamPlace = GetMyRank(false, count);
    if (memberPlace < 0) memberPlace = GetMyRank(true, count);
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    const int passed = level - LocalStore::GetInt(PrefKey::TeamBattleStartLv);
    SDKInterface::GetInstance().TrackTA("end_team_battle", [&](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("rank_num", teamPlace);
        p.emplace_back("pass_level_count", passed);
    });
    LocalStore::SetInt(PrefKey::TeamBattleState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshTeamBattle, {});
    if (!HasContributed()) return;

    std::vector<PropConfig> awards;
    if (teamPlace >= 1) MergeAwards(awards, GetRankAward(teamPlace, false).Awrads);
    if (memberPlace >= 1) MergeAwards(awards, GetRankAward(memberPlace, true).Awrads);
    if (awards.empty()) return;
    for (const PropConfig& award : awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::TeamBattle, false, false);
    UIMgr::GetInstance().Open(
        UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))});
}

void TeamBattleMgr::FinishBattleWithoutId() {
    if (!IsEnded() || !query_->TryBegin(engine::DateTime::UtcNow())) return;
    Pool<CoroutineRunner>::Get()->Run(QueryThenFinish(query_), true);
}

engine::Coroutine TeamBattleMgr::QueryThenFinish(std::weak_ptr<QueryState> state) {
    QueryState::Lower lower{state};
    co_await QuillmarkHelper::GetInstance().RefreshTeamBattle(false);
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
            live->owner->FinishBattle(0, 0);
            co_return;
        case TeamEventAnswer::Answered: {
            live->retry.Reset();
            // Asked long after the end, the backend answers a later battle: that one's places are
            // not this battle's.
            const Define::TeamBattleInfo* info = backend.GetBattleInfo();
            const bool same = info && info->EndTime == LocalStore::GetDateTime(PrefKey::TeamBattleEndTime);
            if (same)
                live->owner->FinishBattle(-1, -1);
            else
                live->owner->FinishBattle(0, 0);
            co_return;
        }
    }
}

engine::TimeSpan TeamBattleMgr::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::TeamBattleEndTime) - engine::DateTime::UtcNow();
}

void TeamBattleMgr::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

}  // namespace game

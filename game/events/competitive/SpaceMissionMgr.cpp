/*
 * Runs the space mission on top of the shared group race: race_ keeps the times, counts and rank
 * rows, while this code adds the stages, their awards and the tracking. StartIfDue opens a race at
 * stage 0, JoinMission enters a group, ClaimAwards pays the winner, and ResetMission clears the
 * race and may move on a stage before EndIfOver closes it if its time is up. The stage lives in
 * LocalStore and is read afresh on each use, so targets, backgrounds and awards change as soon as
 * it is written.
 */
#include "game/meta/SpaceMissionMgr.h"

#include <algorithm>
#include <array>

#include "game/core/CommonExtensions.h"
#include "game/core/TextKey.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/competitive/EventExclusion.h"
#include "game/events/competitive/GroupRace.h"
#include "game/services/QuillmarkData.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// Ties the shared race code to this event's stored keys, events and save fields. The manager below
// also reads the claimed, cycle and cycle day keys directly, so a key changed here has to change
// there too.
GroupRace::Config SpaceMissionConfig() {
    GroupRace::Config c;
    c.State = PrefKey::SpaceMissionActivityState;
    c.StartTime = PrefKey::SpaceMissionActivityStartTime;
    c.EndTime = PrefKey::SpaceMissionActivityEndTime;
    c.Count = PrefKey::SpaceMissionCnt;
    c.Time = PrefKey::SpaceMissionTime;
    c.Claimed = PrefKey::SpaceMissionClaimed;
    c.LocalData = PrefKey::SpaceMissionLocalData;
    c.Cycle = PrefKey::SpaceMissionCycle;
    c.CycleDay = PrefKey::SpaceMissionCycleDay;
    c.Category = SpaceMissionMgr::GroupIndex;
    c.ClearedCategories = {3, 4, 5};
    c.RefreshEvent = ZEventType::OnRefreshSpaceMission;
    c.QueryOverEvent = ZEventType::OnQuerySpaceMissionOver;
    c.RankEvent = ZEventType::OnRefreshSpaceMissionRank;
    c.HintEvent = ZEventType::OnRefreshSpaceMissionHint;
    c.CountField = &QuillmarkData::SpaceMissionCnt;
    c.TimeField = &QuillmarkData::SpaceMissionTime;
    c.PlayerWinsTies = false;
    c.EntryCloseMargin = engine::TimeSpan(1, 0, 0);
    c.LogCacheWrites = true;
    return c;
}

// Guards the lookups in the stage tables below. Those hold three entries each, so a larger
// StageCount needs more entries in both.
bool InStages(int stage) { return stage >= 0 && stage < SpaceMissionMgr::StageCount; }

// Members used but not defined here, such as IsActive, QueryRank and GetMyRank, come from the
// GroupRaceMgr base.
class SpaceMissionManager final : public GroupRaceMgr<SpaceMissionMgr> {
public:
    SpaceMissionManager() : GroupRaceMgr(SpaceMissionConfig()) {}

    bool FindWinner(bool& isMe) override { return race_.HasWinner(GetStageTarget(), isMe); }
    bool HasWinner() override {
        bool isMe = false;
        return FindWinner(isMe);
    }
    // Besides a winner, awards the player can still claim also count as a result, but only while
    // the event is active and a group is joined.
    bool HasResultToShow() override { return IsActive() && HasJoinedGroup() && (HasWinner() || CanClaimAwards()); }
    // Needs a row of the player's own, a count at the stage's target, a place that pays and no
    // earlier claim. Since GetRankAwards pays place 1 alone, a player who reaches the target
    // second gets false.
    bool CanClaimAwards() override {
        const RaceRow* mine = race_.MyRow();
        return mine && race_.CountOf(mine->Member) >= GetStageTarget() && GetRankAwards(mine->Place) &&
               !LocalStore::GetBool(PrefKey::SpaceMissionClaimed);
    }
    // True with 1 to 3 wins to go, and never in stage 0. With a target of 10, a count of 8 gives
    // left = 2, while 6 (4 to go) and 10 (none to go) give false. On false, left is 0.
    bool IsCloseToTarget(int& left) override {
        left = 0;
        if (!IsActive() || IsFinished() || GetStage() <= 0) return false;
        const int d = GetStageTarget() - race_.Count();
        if (d < 1 || d > 3) return false;
        left = d;
        return true;
    }

    int GetStage() override { return LocalStore::GetInt(PrefKey::SpaceMissionStage); }
    int GetStageTarget() override { return GetTargetOfStage(GetStage()); }
    TextureName GetStageTopBgTextureId() override {
        static constexpr std::array<TextureName, 3> backgrounds{TextureName::SPACEMISSIONTOPBG1,
                                                               TextureName::SPACEMISSIONTOPBG2,
                                                               TextureName::SPACEMISSIONTOPBG3};
        const int stage = GetStage();
        return InStages(stage) ? backgrounds[static_cast<std::size_t>(stage)] : TextureName::None;
    }
    // Only first place is paid, and the amount grows with the stage: place 1 in stage 1 gets 1000
    // coins. Another place or a stage out of range gives nullopt, which callers take as no award.
    std::optional<std::vector<PropConfig>> GetRankAwards(int place) override {
        static constexpr std::array<int, 3> coins{500, 1000, 1500};
        const int stage = GetStage();
        if (!InStages(stage) || place != 1) return std::nullopt;
        return std::vector<PropConfig>{{PropType::Coin, coins[static_cast<std::size_t>(stage)]}};
    }

    void StartIfDue() override {
        if (IsExclusiveEventActive()) return;
        const engine::DateTime now = engine::DateTime::UtcNow();
        const engine::DateTime start = FridayRaceStart(now);
        const engine::DateTime end = start.AddDays(3);
        // The race runs only in odd weeks, judged by its start rather than by today. The start
        // moment is inside the window, the end three days later is outside.
        if (!CommonExtensions::IsOddWeek(start) || now < start || now >= end) return;
        if (!FeatureUnlocked("space_mission")) return;
        race_.Start(start, end);
        // Set before the refresh goes out, so listeners that ask for the target or background find
        // the first stage and not the one an earlier race ended on.
        LocalStore::SetInt(PrefKey::SpaceMissionStage, 0);
        race_.Dispatch(ZEventType::OnRefreshSpaceMission);
        Track("start_space_mission", false, false, false);
    }
    void EndIfOver() override {
        // False means there was nothing to end, so repeated calls neither refresh nor track again.
        if (!race_.EndIfOver()) return;
        race_.Dispatch(ZEventType::OnRefreshSpaceMission);
        Track("end_space_mission", true, false, true);
    }
    engine::Coroutine JoinMission(bool showWaiting) override {
        return race_.Join(GetStage(), showWaiting, [] { return PlayerData::GetSpaceMissionSaveFields(); }, [this] {
            ApplyRankQuery();
            // Both counters go up before the tracking reads them, so a first join counted from 0
            // is reported as 1.
            LocalStore::SetInt(PrefKey::SpaceMissionCycle, LocalStore::GetInt(PrefKey::SpaceMissionCycle) + 1);
            LocalStore::SetInt(PrefKey::SpaceMissionCycleDay, LocalStore::GetInt(PrefKey::SpaceMissionCycleDay) + 1);
            SDKInterface::GetInstance().TrackTA("join_space_mission", [this](TaProperties& p) {
                p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
                // Stages are stored from 0 and reported from 1.
                p.emplace_back("space_stage", engine::Value(GetStage() + 1));
                p.emplace_back("join_count_cycle", engine::Value(LocalStore::GetInt(PrefKey::SpaceMissionCycle)));
                p.emplace_back("join_count_day", engine::Value(LocalStore::GetInt(PrefKey::SpaceMissionCycleDay)));
            });
        });
    }
    void RefreshRankRows() override { race_.RefreshRankRows(); }
    void ApplyRankQuery() override {
        // The rows are rebuilt before the events go out, so that listeners read the new ranks.
        RefreshRankRows();
        race_.Dispatch(ZEventType::OnQuerySpaceMissionOver);
        race_.Dispatch(ZEventType::OnRefreshSpaceMissionRank);
        race_.Dispatch(ZEventType::OnRefreshSpaceMissionHint);
    }
    void ResetCount() override {
        // Ranks are asked for again only if the race reports that it did reset the count.
        if (race_.ResetCount()) QueryRank(true);
    }

    void ClaimAwards(int place) override {
        const std::optional<std::vector<PropConfig>> awards = GetRankAwards(place);
        // A place without an award stops here: nothing is claimed and no window opens.
        if (!awards) return;
        race_.Claim(*awards, RewardReason::SpaceMission);
        // The window gets its own shared copy, as the local list is gone when this call returns.
        UIMgr::GetInstance().Open(UIId::Awards,
                                  {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(*awards))});
    }
    void ResetMission(bool advanceStage) override {
        // Tracked first because it reports the stage and rank, which the lines below clear or
        // change.
        Track("complete_space_mission", true, true, true);
        race_.ClearRace();
        PlayerData::SpaceMissionCntBefore = 0;
        // The last stage repeats: with three stages, stage 2 stays 2. Without advanceStage the
        // same stage is played again.
        if (advanceStage) LocalStore::SetInt(PrefKey::SpaceMissionStage, std::min(GetStage() + 1, StageCount - 1));
        race_.Dispatch(ZEventType::OnRefreshSpaceMissionRank);
        race_.Dispatch(ZEventType::OnRefreshSpaceMissionHint);
        race_.Dispatch(ZEventType::OnRefreshSpaceMission);
        // Last, so a race whose time ran out during the mission is closed now instead of staying
        // open for another round.
        EndIfOver();
    }

    void ClearGroupIds() override { race_.ClearGroupIds(); }

private:
    // Sends an event with the current level and, by flag, the stage, the player's rank and the
    // number of joins in this cycle.
    void Track(const char* event, bool stage, bool rank, bool cycle) {
        SDKInterface::GetInstance().TrackTA(event, [this, stage, rank, cycle](TaProperties& p) {
            p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
            if (stage) p.emplace_back("space_stage", engine::Value(GetStage() + 1));
            if (rank) p.emplace_back("rank_num", engine::Value(GetMyRank()));
            if (cycle) p.emplace_back("join_count_cycle", engine::Value(LocalStore::GetInt(PrefKey::SpaceMissionCycle)));
        });
    }
};

}  // namespace

// The one way to get the manager from outside, since its class is local to this file.
std::unique_ptr<SpaceMissionMgr> SpaceMissionMgr::Create() { return std::make_unique<SpaceMissionManager>(); }

}  // namespace game

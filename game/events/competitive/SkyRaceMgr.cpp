/*
 * Opens a three-day race from Friday, joins the player to a group, ranks its members and pays out
 * the podium places. The group mechanics sit in race_, set up by SkyRaceConfig; the class adds the
 * start conditions, the podium and finish checks, and the tracking events. There is one fixed
 * FinishCount and no stage. New rankings pass through ApplyRankQuery, which rebuilds the rows and
 * then tells the listeners, and ResetRace clears a completed race and lets the event end if it is
 * over.
 */
#include "game/meta/SkyRaceMgr.h"

#include <algorithm>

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

GroupRace::Config SkyRaceConfig() {
    GroupRace::Config c;
    c.State = PrefKey::SkyRaceActivityState;
    c.StartTime = PrefKey::SkyRaceActivityStartTime;
    c.EndTime = PrefKey::SkyRaceActivityEndTime;
    c.Count = PrefKey::SkyRaceCnt;
    c.Time = PrefKey::SkyRaceTime;
    c.Claimed = PrefKey::SkyRaceClaimed;
    c.LocalData = PrefKey::SkyRaceLocalData;
    c.Cycle = PrefKey::SkyRaceCycle;
    c.CycleDay = PrefKey::SkyRaceCycleDay;
    c.Category = SkyRaceMgr::GroupIndex;
    c.ClearedCategories = {SkyRaceMgr::GroupIndex};
    c.RefreshEvent = ZEventType::OnRefreshSkyRace;
    c.QueryOverEvent = ZEventType::OnQuerySkyRaceOver;
    c.RankEvent = ZEventType::OnRefreshSkyRaceRank;
    c.HintEvent = ZEventType::OnRefreshSkyRaceHint;
    // Pointers to members tell the shared race code which fields of a member's record belong to
    // this event.
    c.CountField = &QuillmarkData::SkyRaceCnt;
    c.TimeField = &QuillmarkData::SkyRaceTime;
    c.PlayerWinsTies = false;
    c.EntryCloseMargin = engine::TimeSpan(1, 0, 0);
    c.LogCacheWrites = true;
    return c;
}

class SkyRaceManager final : public GroupRaceMgr<SkyRaceMgr> {
public:
    SkyRaceManager() : GroupRaceMgr(SkyRaceConfig()) {}

    bool IsPodiumFull() override {
        // Members without data are left out before their count is looked at. The result is
        // compared with `>=`, because more racers than there are podium places may have finished.
        const auto finished = std::count_if(race_.Rows().begin(), race_.Rows().end(), [this](const RaceRow& row) {
            return GroupRace::HasData(row.Member) && race_.CountOf(row.Member) >= FinishCount;
        });
        return finished >= PodiumPlaces;
    }
    bool CanClaimAwards() override {
        const RaceRow* mine = race_.MyRow();
        // The place is bounded on both sides, so a row with a place below 1 earns nothing even
        // when its count has reached the finish.
        return mine && mine->Place >= 1 && mine->Place <= PodiumPlaces && race_.CountOf(mine->Member) >= FinishCount &&
               !LocalStore::GetBool(PrefKey::SkyRaceClaimed);
    }
    // The player's own podium finish is enough to show a result, without waiting for the other
    // places to fill.
    bool HasResultToShow() override { return IsActive() && HasJoinedGroup() && (IsPodiumFull() || CanClaimAwards()); }
    bool IsCloseToFinish(int& left) override {
        left = 0;
        if (!IsActive() || IsFinished()) return false;
        const int count = race_.Count();
        // With a FinishCount of 30, counts 27 to 29 pass and give `left` 3 down to 1. A count of
        // 26 is too far off and 30 has finished; both return false with `left` at 0.
        if (count < FinishCount - 3 || count >= FinishCount) return false;
        left = FinishCount - count;
        return true;
    }
    std::string_view GetFinishTextKey() override {
        const int place = GetMyRank();
        // A place of 0 or below is treated like first place, while one past 3 gives an empty key,
        // which callers must be ready for.
        if (place <= 1) return TextKey("FinishFirstDesc");
        if (place == 2) return TextKey("FinishSecondDesc");
        if (place == 3) return TextKey("FinishThirdDesc");
        return {};
    }

    void StartIfDue() override {
        if (IsExclusiveEventActive()) return;
        const engine::DateTime now = engine::DateTime::UtcNow();
        const engine::DateTime start = FridayRaceStart(now);
        // The window runs from Friday's start to the same hour on Monday, and that last moment no
        // longer counts as inside.
        const engine::DateTime end = start.AddDays(3);
        if (now < start || now >= end) return;
        if (!FeatureUnlocked("sky_race")) return;
        // The space mission owns the odd weeks of the players it is open to: both weekend races
        // start on Friday 08:00, so one of them has to give way or the other is never seen.
        if (CommonExtensions::IsOddWeek(start) && FeatureUnlocked("space_mission")) return;
        // The race is started before the event goes out, so listeners that ask about its state
        // find it running.
        race_.Start(start, end);
        race_.Dispatch(ZEventType::OnRefreshSkyRace);
        Track("start_sky_race", false, false);
    }
    void EndIfOver() override {
        // When race_ reports no end, nothing is sent or tracked, so this can be called at any
        // time, as ResetRace does.
        if (!race_.EndIfOver()) return;
        race_.Dispatch(ZEventType::OnRefreshSkyRace);
        Track("end_sky_race", false, true);
    }
    engine::Coroutine JoinRace(bool showWaiting) override {
        // The first argument is a constant 0 because this race has no stages to tell apart.
        return race_.Join(0, showWaiting, [] { return PlayerData::GetSkyRaceSaveFields(); }, [this] {
            ApplyRankQuery();
            // Both counters go up before the tracking call, whose callback reads them back from
            // LocalStore: a stored 0 is reported as 1, so the join being made is included.
            LocalStore::SetInt(PrefKey::SkyRaceCycle, LocalStore::GetInt(PrefKey::SkyRaceCycle) + 1);
            LocalStore::SetInt(PrefKey::SkyRaceCycleDay, LocalStore::GetInt(PrefKey::SkyRaceCycleDay) + 1);
            SDKInterface::GetInstance().TrackTA("join_sky_race", [](TaProperties& p) {
                p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
                p.emplace_back("join_count_cycle", engine::Value(LocalStore::GetInt(PrefKey::SkyRaceCycle)));
                p.emplace_back("join_count_day", engine::Value(LocalStore::GetInt(PrefKey::SkyRaceCycleDay)));
            });
        });
    }
    void RefreshRankRows() override { race_.RefreshRankRows(); }
    void ApplyRankQuery() override {
        // Has to come before the events, as their listeners may read the rows.
        RefreshRankRows();
        race_.Dispatch(ZEventType::OnQuerySkyRaceOver);
        race_.Dispatch(ZEventType::OnRefreshSkyRaceHint);
        race_.Dispatch(ZEventType::OnRefreshSkyRaceRank);
    }

    void ClaimAwards(int place) override {
        const std::optional<std::vector<PropConfig>> awards = GetRankAwards(place);
        if (!awards) return;
        race_.Claim(*awards, RewardReason::SkyRace);
        // The window gets its own shared copy of the list, which outlives the local `awards`.
        UIMgr::GetInstance().Open(UIId::Awards,
                                  {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(*awards))});
    }
    void ResetRace() override {
        // Tracked before ClearRace, because the event carries the player's rank and that must be
        // read while the race data is still there.
        Track("complete_sky_race", true, true);
        race_.ClearRace();
        PlayerData::SkyRaceCntBefore = 0;
        race_.Dispatch(ZEventType::OnRefreshSkyRaceHint);
        race_.Dispatch(ZEventType::OnRefreshSkyRaceRank);
        race_.Dispatch(ZEventType::OnRefreshSkyRace);
        // Runs after the clearing and the refresh events, so for a race that is over,
        // "end_sky_race" follows "complete_sky_race".
        EndIfOver();
    }


private:
    // The level is sent with every event, while the flags add the rank and the join count of the
    // cycle. The start event passes false for both, and only the completion sends the rank.
    void Track(const char* event, bool rank, bool cycle) {
        SDKInterface::GetInstance().TrackTA(event, [this, rank, cycle](TaProperties& p) {
            p.emplace_back("level_id", engine::Value(LocalStore::GetInt(PrefKey::CurLevel)));
            if (rank) p.emplace_back("rank_num", engine::Value(GetMyRank()));
            if (cycle) p.emplace_back("join_count_cycle", engine::Value(LocalStore::GetInt(PrefKey::SkyRaceCycle)));
        });
    }
};

}  // namespace

std::unique_ptr<SkyRaceMgr> SkyRaceMgr::Create() { return std::make_unique<SkyRaceManager>(); }

}  // namespace game

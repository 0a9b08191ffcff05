/*
 * Opens a one-day race on weekdays, joins the player to a group, ranks its members, pays out and
 * moves the player through the stages. The group mechanics sit in race_, set up by RacingConfig;
 * the class adds what depends on the stage (target, lanes, awards) and a simulated rise in wins
 * for one other member. The stage, that member's id and the time it was picked live in LocalStore
 * and are read again when needed. A race goes through StartIfDue, JoinRace, ClaimAwards and
 * ResetRace, with ApplyRankQuery publishing new rankings in between.
 */
#include "game/meta/RacingMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/GameRandom.h"
#include "game/core/TextKey.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/competitive/GroupRace.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

// The fake racer's pace of a stage: k wins per T seconds.
struct Pace {
    int64_t wins;
    float seconds;
};

// Keeps a stored stage inside the tables: -1 becomes 0 and a value past the end becomes the last
// row. The pace and lane tables both have three rows, so raising StageCount above 3 means
// extending both.
int StageRow(int stage) { return std::clamp(stage, 0, RacingMgr::StageCount - 1); }

// The pace rises with the stage: one win per 180 seconds at stage 0 (900 / 5), per 160 at stage 1
// and per 150 at stage 2.
Pace PaceOfStage(int stage) {
    static constexpr std::array<Pace, 3> paces{{{5, 900}, {10, 1600}, {15, 2250}}};
    return paces[static_cast<std::size_t>(StageRow(stage))];
}

GroupRace::Config RacingConfig() {
    GroupRace::Config c;
    c.State = PrefKey::RacingActivityState;
    c.StartTime = PrefKey::RacingActivityStartTime;
    c.EndTime = PrefKey::RacingActivityEndTime;
    c.Count = PrefKey::RacingCnt;
    c.Time = PrefKey::RacingTime;
    c.Claimed = PrefKey::RacingClaimed;
    c.LocalData = PrefKey::RacingLocalData;
    c.Cycle = PrefKey::RacingCycle;
    c.CycleDay = PrefKey::RacingCycleDay;
    c.Category = RacingMgr::GroupIndex;
    c.ClearedCategories = {6, 7, 8};
    c.RefreshEvent = ZEventType::OnRefreshRacing;
    c.QueryOverEvent = ZEventType::OnQueryRacingOver;
    c.RankEvent = ZEventType::OnRefreshRacingRank;
    c.HintEvent = ZEventType::OnRefreshRacingHint;
    c.CountField = &QuillmarkData::RacingCnt;
    c.TimeField = &QuillmarkData::RacingTime;
    c.PlayerWinsTies = true;
    return c;
}

class RacingManager final : public GroupRaceMgr<RacingMgr> {
public:
    RacingManager() : GroupRaceMgr(RacingConfig()) {}

    bool HasWinner(bool& isMe) override { return race_.HasWinner(GetStageTarget(), isMe); }
    bool IsDecided() override {
        bool isMe = false;
        return HasWinner(isMe);
    }
    // Either reason is enough, a winner in the group or an unclaimed award of the player's own,
    // but both count only in an active race with a joined group.
    bool HasResultToShow() override { return IsActive() && HasJoinedGroup() && (IsDecided() || CanClaimAwards()); }
    bool CanClaimAwards() override {
        const RaceRow* mine = race_.MyRow();
        // The null test on `mine` must come first, as the later terms read the row. A place
        // without awards makes the whole test false, even with the target reached.
        return mine && race_.CountOf(mine->Member) >= GetStageTarget() && GetRankAwards(mine->Place) &&
               !LocalStore::GetBool(PrefKey::RacingClaimed);
    }
    bool IsCloseToTarget(int& left) override {
        left = 0;
        if (!IsActive() || IsFinished()) return false;
        const int d = GetStageTarget() - race_.Count();
        // With a target of 15, a count of 13 gives d = 2 and `left` becomes 2. At 15 the target is
        // reached and at 11 it is still too far off; both return false and leave `left` at 0.
        if (d < 1 || d > 3) return false;
        left = d;
        return true;
    }

    int GetStage() override { return LocalStore::GetInt(PrefKey::RacingStage); }
    int GetStageTarget() override { return GetTargetOfStage(GetStage()); }
    int GetRacerCount() override {
        static constexpr std::array<int, 3> lanes{5, 4, 3};
        return lanes[static_cast<std::size_t>(StageRow(GetStage()))];
    }
    std::optional<std::vector<PropConfig>> GetRankAwards(int place) override {
        return GetStageRankAwards(GetStage(), place);
    }

    void StartIfDue() override {
        if (IsActive()) return;
        const engine::DateTime now = engine::DateTime::UtcNow();
        const engine::DateTime start = RaceDayStart(now);
        const engine::DateTime end = start.AddDays(1);
        const engine::DayOfWeek day = start.GetDayOfWeek();
        // The weekday is taken from the start of the race day, not from the current time, so where
        // the two fall on different dates the race day counts. The comparison relies on the enum
        // running in order from Monday to Thursday.
        if (day < engine::DayOfWeek::Monday || day > engine::DayOfWeek::Thursday) return;
        // The window is half open: a race can start at `start` itself but no longer at `end`.
        if (now < start || now >= end) return;
        if (!FeatureUnlocked("racing")) return;
        race_.Start(start, end);
        // Each newly started race begins at the first stage, whatever stage the last one reached.
        LocalStore::SetInt(PrefKey::RacingStage, 0);
        LocalStore::SetBool(PrefKey::RacingStartAwardState, false);
        // The fake racer's keys stay: the next successful join clears them.
        race_.Dispatch(ZEventType::OnRefreshRacing);
    }
    void EndIfOver() override {
        if (race_.EndIfOver()) race_.Dispatch(ZEventType::OnRefreshRacing);
    }
    engine::Coroutine JoinRace(bool showWaiting) override {
        return race_.Join(GetStage(), showWaiting, [] { return PlayerData::GetRacingSaveFields(); }, [this] {
            // The stored id must be cleared before ApplyRankQuery: refreshing the rows picks a new
            // member when the id is empty, and would otherwise look for the old id in the new
            // group.
            LocalStore::SetString(PrefKey::RacingFakeUser, "");
            ApplyRankQuery();
            LocalStore::SetInt(PrefKey::RacingCycle, LocalStore::GetInt(PrefKey::RacingCycle) + 1);
            LocalStore::SetInt(PrefKey::RacingCycleDay, LocalStore::GetInt(PrefKey::RacingCycleDay) + 1);
        });
    }
    void RefreshRankRows() override {
        race_.RefreshRankRows([this](std::vector<GroupRace::Member>& members) { UpdateFakeRacer(members); });
    }
    void ApplyRankQuery() override {
        // The rows are rebuilt before the events go out, so a listener that reads the ranking gets
        // the new one.
        RefreshRankRows();
        race_.Dispatch(ZEventType::OnQueryRacingOver);
        race_.Dispatch(ZEventType::OnRefreshRacingRank);
        race_.Dispatch(ZEventType::OnRefreshRacingHint);
    }
    void ResetCount() override {
        if (race_.ResetCount()) QueryRank(true);
    }

    void ClaimAwards(int place) override {
        const std::optional<std::vector<PropConfig>> awards = GetRankAwards(place);
        // A place without awards stops here: nothing is claimed and no window opens.
        if (!awards) return;
        const int coins = race_.Claim(*awards, RewardReason::Racing);
        UIMgr::GetInstance().Open(UIId::RacingAwards, {engine::Value(coins)});
    }
    void ResetRace(bool advanceStage) override {
        race_.ClearRace();
        PlayerData::RacingCntBefore = 0;
        // The stage goes up by one and stays at the last one once there. It is stored before the
        // events below, so listeners already read the new stage and its target.
        if (advanceStage) LocalStore::SetInt(PrefKey::RacingStage, std::min(GetStage() + 1, StageCount - 1));
        race_.Dispatch(ZEventType::OnRefreshRacingRank);
        race_.Dispatch(ZEventType::OnRefreshRacingHint);
        race_.Dispatch(ZEventType::OnRefreshRacing);
        // Comes last, after the race data is cleared; if race_ reports an end, listeners get
        // OnRefreshRacing a second time.
        EndIfOver();
    }

    void ClearGroupIds() override { race_.ClearGroupIds(); }

private:
    // One other member gains wins with the time since it was picked; the raise is written into
    // the adapter's record, so it shows everywhere until fresh data replaces it.
    void UpdateFakeRacer(std::vector<GroupRace::Member>& members) {
        if (members.size() < 2) return;
        std::string fake = LocalStore::GetString(PrefKey::RacingFakeUser);
        if (fake.empty()) {
            // Only a member whose record was readable can carry the raise.
            std::vector<const std::string*> others;
            // The pointers refer to strings inside `members`, which stays unchanged until the
            // chosen id is copied into `fake`.
            for (const GroupRace::Member& m : members)
                if (!m.IsMe && m.HasData) others.push_back(&m.EncryptUserId);
            if (!others.empty()) {
                fake = *others[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(others.size())))];
                // The id and the pick time are stored together, so later refreshes go on raising
                // the same member from the same starting point.
                LocalStore::SetString(PrefKey::RacingFakeUser, fake);
                LocalStore::SetDateTime(PrefKey::RacingFakeUserJoinTime, engine::DateTime::UtcNow());
            }
        }
        if (fake.empty()) return;
        const auto found = std::find_if(members.begin(), members.end(),
                                        [&](const GroupRace::Member& m) { return m.EncryptUserId == fake; });
        // The stored id may be absent from this list, or its record may hold no data. Nothing is
        // raised then, and the id is kept rather than picked again.
        if (found == members.end() || !GroupRace::HasData(*found)) return;
        const double elapsed =
            (engine::DateTime::UtcNow() - LocalStore::GetDateTime(PrefKey::RacingFakeUserJoinTime)).TotalSeconds();
        // A clock set back since the pick gives a negative time, which counts as 0 and so adds no
        // wins.
        const int64_t seconds = std::isfinite(elapsed) && elapsed > 0 ? static_cast<int64_t>(elapsed) : 0;
        // At stage 0, 2000 seconds give 10000 / 900 = 11.1, so 11 wins; 450 seconds give exactly
        // 2.5, which rounds to 2.
        const Pace pace = PaceOfStage(GetStage());
        // The product in 64 bits: clocks years apart overflow 32. The quotient in single precision,
        // exact halves to the even neighbour (the default rounding mode).
        const float wins = std::nearbyint(static_cast<float>(seconds * pace.wins) / pace.seconds);
        // The limit is tested before the cast, because converting a float outside the range of int
        // is undefined behaviour.
        const int raised = wins >= static_cast<float>(std::numeric_limits<int>::max())
                               ? std::numeric_limits<int>::max()
                               : static_cast<int>(wins);
        // The larger value wins, so the raise never lowers a real count: with 11 computed and 14
        // in the record, 14 stays.
        found->Data.RacingCnt = std::max(found->Data.RacingCnt, raised);
    }
};

}  // namespace

std::unique_ptr<RacingMgr> RacingMgr::Create() { return std::make_unique<RacingManager>(); }

}  // namespace game

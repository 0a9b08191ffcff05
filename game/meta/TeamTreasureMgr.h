// TeamTreasureMgr: the weekly team treasure on the player's side. From Monday 08:00 UTC for four
// days every won level adds items (lollipops) to the player's count; the backend sums the counts
// of the team into its score, and three stage boxes open as the score reaches their targets
// (from the online configuration's `team_treasure` "levels", by the team's level). A player
// among the first three of the team's list gets a rank award.
//
// The manager holds the rules and no state of its own: the running state lives in the local store
// (TeamTreasureActivityState, TeamTreasureActivityEndTime, TeamTreasureStartLv, TeamTreasureCnt,
// TotalTeamTreasureCnt, the claim states and the start records) and in the treasure record of the
// backend adapter. The operations are virtual so that tests of the callers can put a double in
// the slot; the game always reaches this manager (the slot's default). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/meta/TeamEventWeek.h"
#include "game/services/QuillmarkDefine.h"

namespace game {

enum class TeamTreasureJoinStatus : int { OK = 0, NoTeam = 1, Ban = 2, NotOpen = 3, Unknown = 4 };

class TeamTreasureMgr : public IActivityTick {
public:
    static constexpr engine::DayOfWeek StartDay = engine::DayOfWeek::Monday;
    static constexpr int StartHour = 8;
    static constexpr int DurationDays = 4;
    static constexpr int BoxCount = 3;
    static constexpr int NormalLevelPoints = 1;
    static constexpr int HardLevelPoints = 3;
    static constexpr int ExtremeHardLevelPoints = 5;

    TeamTreasureMgr() = default;
    // A copy asks on its own: a question in flight stays with the manager that asked it.
    TeamTreasureMgr(const TeamTreasureMgr& other) : IActivityTick(other) {}
    TeamTreasureMgr& operator=(const TeamTreasureMgr&) { return *this; }
    ~TeamTreasureMgr() override = default;

    static TeamTreasureMgr& GetInstance() { return ServiceSlot<TeamTreasureMgr>::Get(); }
    static void Install(std::unique_ptr<TeamTreasureMgr> manager) {
        ServiceSlot<TeamTreasureMgr>::Install(std::move(manager));
    }

    virtual bool IsActive();
    // Active, and the end time has come ("ended but open" until the player ends it).
    virtual bool IsEnded();
    engine::TimeSpan GetRemainingTime();
    virtual void ShowRemainingTime(engine::RichText* label);
    // Opens this week's event (at most once a week) inside its window once the player's level
    // allows it, unless it or the team battle is on.
    virtual void TryStartTeamTreasure();
    // Ends an active event for the player; the claims, counts and treasure id stay.
    virtual void EndTeamTreasure();
    // The player's status toward the event; with checkTime, NotOpen unless it runs. Never Ban.
    virtual TeamTreasureJoinStatus GetJoinStatus(bool checkTime);
    // Whether a won level counts: Ban once a player who changed team has claimed a box.
    virtual TeamTreasureJoinStatus GetCreditStatus();
    // The box targets of the team level's entry; empty when the configuration has none.
    std::vector<int> GetStageTargets(int teamLevel);
    // The awards of a box (index 0 to 2), box 3's coins from the configuration; none outside.
    std::optional<std::vector<PropConfig>> GetStageAwards(int box, int teamLevel);
    // The award of a place 1 to 3 (None with count 0 outside). Rank 0 or below is the player's own
    // place, and then only a player with items who is not barred gets it.
    PropConfig GetRankAward(int rank);
    // The player's items: the member list's count when the player is listed, else the local count.
    int GetOwnContribution(const QuillmarkDefine::TeamTreasureInfo* info);
    int GetMyRank();
    virtual bool HasClaimableStage();
    // reachedOnly false: every box is claimed; true: no reached box is left to claim.
    bool AllStagesClaimed(bool reachedOnly);
    virtual bool HasTreasureId();
    // Settles an ended event that the rank window cannot: for a player in no team it ends without
    // awards; without a treasure id it asks the backend once for the team's event and then grants
    // what it owes (the reached boxes not yet claimed and the rank award) and ends it, or ends it
    // without awards when the backend says there is none for the player. Without an answer the
    // event stays ended and a later call asks again, spaced out by TeamEventRetry. Nothing while
    // the question is out, before the end, or with a treasure id and a team (the rank window's).
    virtual void SettleEnded();
    // The once-a-second activity tick: nothing to do, and the activity ticker does not list it.
    void Tick() override {}

private:
    using QueryState = TeamEventQuery<TeamTreasureMgr>;
    static engine::Coroutine QueryThenSettle(std::weak_ptr<QueryState> state);
    // Grants what the answered event owes the player and ends it.
    void GrantOwedAndEnd();
    std::shared_ptr<QueryState> query_ = std::make_shared<QueryState>(QueryState{this, false, {}});
};

}  // namespace game

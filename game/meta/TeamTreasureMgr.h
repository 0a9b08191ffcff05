// TeamTreasureMgr: the weekly team treasure on the player's side. From Monday 08:00 UTC for four
// days every won level adds items (lollipops) to the player's count; the backend sums the counts
// of the team into its score, and three stage boxes open as the score reaches their targets
// (from the online configuration's `team_treasure` "levels", by the team's level). A player
// among the first three of the team's list gets a rank award.
//
// This class is what the home tab, the level start and the level end call, with the box and rank
// tables. Its operations answer "no treasure runs" until the boot installs the real manager
// (TeamTreasureMgr::Create, in the team library), which holds the rules and no state of its own:
// the running state lives in the local store (TeamTreasureActivityState,
// TeamTreasureActivityEndTime, TeamTreasureStartLv, TeamTreasureCnt, TotalTeamTreasureCnt, the
// claim states and the start records) and in the treasure record of the backend adapter. Tests
// install their own. Main thread only.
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

    ~TeamTreasureMgr() override = default;

    static TeamTreasureMgr& GetInstance() { return ServiceSlot<TeamTreasureMgr>::Get(); }
    static void Install(std::unique_ptr<TeamTreasureMgr> manager) {
        ServiceSlot<TeamTreasureMgr>::Install(std::move(manager));
    }
    // The real manager.
    static std::unique_ptr<TeamTreasureMgr> Create();

    // The box targets of the team level's entry; empty when the configuration has none.
    static std::vector<int> GetStageTargets(int teamLevel);
    // The awards of a box (index 0 to 2), box 3's coins from the configuration; none outside.
    static std::optional<std::vector<PropConfig>> GetStageAwards(int box, int teamLevel);

    virtual bool IsActive() { return false; }
    // Active, and the end time has come ("ended but open" until the player ends it).
    virtual bool IsEnded() { return false; }
    virtual engine::TimeSpan GetRemainingTime() { return {}; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // Opens this week's event (at most once a week) inside its window once the player's level
    // allows it, unless it or the team battle is on.
    virtual void TryStartTeamTreasure() {}
    // Ends an active event for the player; the claims, counts and treasure id stay.
    virtual void EndTeamTreasure() {}
    // The player's status toward the event; with checkTime, NotOpen unless it runs. Never Ban.
    virtual TeamTreasureJoinStatus GetJoinStatus(bool /*checkTime*/) { return TeamTreasureJoinStatus::NotOpen; }
    // Whether a won level counts: Ban once a player who changed team has claimed a box.
    virtual TeamTreasureJoinStatus GetCreditStatus() { return GetJoinStatus(true); }
    // The award of a place 1 to 3 (None with count 0 outside). Rank 0 or below is the player's own
    // place, and then only a player with items who is not barred gets it (none here: no treasure).
    virtual PropConfig GetRankAward(int rank);
    // The player's items: the member list's count when the player is listed, else the local count.
    virtual int GetOwnContribution(const QuillmarkDefine::TeamTreasureInfo* /*info*/) { return 0; }
    virtual int GetMyRank() { return 0; }
    virtual bool HasClaimableStage() { return false; }
    // reachedOnly false: every box is claimed; true: no reached box is left to claim. False while
    // the treasure is unknown.
    virtual bool AllStagesClaimed(bool /*reachedOnly*/) { return false; }
    virtual bool HasTreasureId() { return false; }
    // Settles an ended event that the rank window cannot: for a player in no team it ends without
    // awards; without a treasure id it asks the backend once for the team's event and then grants
    // what it owes (the reached boxes not yet claimed and the rank award) and ends it, or ends it
    // without awards when the backend says there is none for the player. Without an answer the
    // event stays ended and a later call asks again, spaced out by TeamEventRetry. Nothing while
    // the question is out, before the end, or with a treasure id and a team (the rank window's).
    virtual void SettleEnded() {}
    // The once-a-second activity tick: nothing to do, and the activity ticker does not list it.
    void Tick() override {}
};

}  // namespace game

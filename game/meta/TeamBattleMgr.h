// TeamBattleMgr: the weekly team battle on the player's side. From Friday 08:00 UTC for three
// days every won level of a player whose team the backend admitted earns battle points (shields);
// the backend ranks the members of each team and all teams, and after the end the player collects
// a team award for the team's place and a member award for their own place.
//
// This class is what the home tab, the level start and the level end call, with the award tables.
// Its operations answer "no battle runs" until the boot installs the real manager
// (TeamBattleMgr::Create, in the team library), which keeps the running state in the local store
// (TeamBattleState, TeamBattleEndTime, BattleCnt, TotalBattleCnt, TeamBattleStartLv) and reads the
// battle lists and the team flags from the backend adapter; tests install their own. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

enum class TeamBattleJoinStatus : int { OK = 0, NoTeam = 1, MemberLack = 2, Ban = 3, NotOpen = 4, Unknown = 5 };

// The award of one place: the picture shown with it and the items it grants (none: no award).
struct TeamBattleAward {
    SpriteName AwardImg = SpriteName::None;
    std::vector<PropConfig> Awrads;
};

class TeamBattleMgr : public IActivityTick {
public:
    static constexpr engine::DayOfWeek StartDay = engine::DayOfWeek::Friday;
    static constexpr int StartHour = 8;
    static constexpr int DurationDays = 3;
    static constexpr int NormalLevelPoints = 1;
    static constexpr int HardLevelPoints = 3;
    static constexpr int ExtremeHardLevelPoints = 5;

    ~TeamBattleMgr() override = default;

    static TeamBattleMgr& GetInstance() { return ServiceSlot<TeamBattleMgr>::Get(); }
    static void Install(std::unique_ptr<TeamBattleMgr> manager) { ServiceSlot<TeamBattleMgr>::Install(std::move(manager)); }
    // The real manager.
    static std::unique_ptr<TeamBattleMgr> Create();

    // The award of a place in the member or the team table; an empty award outside it.
    static TeamBattleAward GetRankAward(int place, bool isMember);
    // Adds an item to the list: onto the entry of its kind when there is one, else at the end.
    static void AddAward(std::vector<PropConfig>& list, const PropConfig& award);
    static void MergeAwards(std::vector<PropConfig>& list, const std::vector<PropConfig>& awards);

    // A battle is on from its start until it is finished (also after its end time).
    virtual bool IsActive() { return false; }
    // On, and the end time has come.
    virtual bool IsEnded() { return false; }
    virtual bool HasBattleId() { return false; }
    // Starts this week's battle inside its window once the player's level allows it, unless a
    // battle or a team treasure is on.
    virtual void TryStartTeamBattle() {}
    // Whether a won level earns points now; never Ban (see GetJoinStatusWithBan).
    virtual TeamBattleJoinStatus GetJoinStatus() { return TeamBattleJoinStatus::NotOpen; }
    // GetJoinStatus, with Ban for a barred player: the level end credits points only on OK.
    virtual TeamBattleJoinStatus GetJoinStatusWithBan() { return GetJoinStatus(); }
    // The 1-based place of the player inside the team (isMember) or of the team among all teams;
    // 0 when not found. count receives the length of that list, or 0.
    virtual int GetMyRank(bool /*isMember*/, int& count) {
        count = 0;
        return 0;
    }
    // The player earned at least one point and is not barred: the awards may be collected.
    virtual bool HasContributed() { return false; }
    // Ends a battle whose end time has come and grants the awards of the places (negative: the
    // places the lists give). Nothing before the end or once finished.
    virtual void FinishBattle(int /*teamPlace*/, int /*memberPlace*/) {}
    // Finishes an ended battle for which no battle id was ever stored: asks the backend once for
    // the team's battle and settles it by the places it gives. When the backend says there is none
    // for the player (no team, an unknown battle) it ends without awards; when it does not answer,
    // the battle stays ended and a later call asks again, spaced out by TeamEventRetry. A call
    // while the question is out, or before the spacing allows, does nothing.
    virtual void FinishBattleWithoutId() {}
    virtual engine::TimeSpan GetRemainingTime() { return {}; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // The once-a-second activity tick: nothing to do, and the activity ticker does not list it.
    void Tick() override {}
};

}  // namespace game

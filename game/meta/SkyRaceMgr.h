// SkyRaceMgr: the sky race, from Friday 08:00 UTC for three days every even week, and in odd weeks
// too for a player the space mission (which owns the odd weeks) is not open to yet. The player joins a
// backend group (category 2), every won level raises the player's count up to 15 wins, and the
// first three to finish take the podium, each place with its own award. A full podium ends the
// race for the group; the player may then join a new one while the three days last. A lost level
// changes nothing. The sky race, the space mission and the cup race exclude one another.
//
// This class is what the home tab, the level end, the banners and the race windows call. Its
// operations answer "nothing runs" until the boot installs the real manager (SkyRaceMgr::Create,
// in the competitive events' library); tests install their own. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"
#include "game/meta/RaceRows.h"

namespace game {

class SkyRaceMgr : public IActivityTick {
public:
    // The wins that finish the race.
    static constexpr int FinishCount = 15;
    static constexpr int PodiumPlaces = 3;
    // The backend group the race's member records are saved in.
    static constexpr int GroupIndex = 2;

    ~SkyRaceMgr() override = default;

    static SkyRaceMgr& GetInstance() { return ServiceSlot<SkyRaceMgr>::Get(); }
    static void Install(std::unique_ptr<SkyRaceMgr> manager) { ServiceSlot<SkyRaceMgr>::Install(std::move(manager)); }
    // The real manager.
    static std::unique_ptr<SkyRaceMgr> Create();

    // The award list of places 1 to 3; none for any other place.
    static std::optional<std::vector<PropConfig>> GetRankAwards(int place);
    // The podium box of places 1 to 3; None otherwise.
    static SpriteName GetPodiumBoxSpriteId(int place);

    // ---- State ----
    virtual bool IsActive() { return false; }
    // Active, and its end time has come (UTC).
    virtual bool IsFinished() { return true; }
    // The home entry shows: active and either before one hour ahead of the end or joined.
    virtual bool IsEntryVisible() { return false; }
    virtual bool HasJoinedGroup() { return false; }
    // Three rows have finished.
    virtual bool IsPodiumFull() { return false; }
    // The player has finished in places 1 to 3 and not claimed yet.
    virtual bool CanClaimAwards() { return false; }
    // Active, joined, and the podium full or claimable.
    virtual bool HasResultToShow() { return false; }
    // The player's place in the group; 0 without one.
    virtual int GetMyRank() { return 0; }
    // Running, at 12 to 14 wins: `left` gets the wins to go (0 whenever false).
    virtual bool IsCloseToFinish(int& left) {
        left = 0;
        return false;
    }
    // The key of the player's finish text by place ("FinishFirstDesc" for 1 or less, ...).
    virtual std::string_view GetFinishTextKey() { return {}; }
    // The rows in the adapter's order with their places.
    virtual const std::vector<RaceRow>& GetRows() {
        static const std::vector<RaceRow> none;
        return none;
    }
    virtual engine::DateTime GetStartTime() { return {}; }
    virtual engine::DateTime GetEndTime() { return {}; }
    virtual engine::DateTime GetEntryCloseTime() { return {}; }
    virtual engine::TimeSpan GetRemainingTime() { return {}; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}

    // ---- Schedule and backend ----
    virtual void StartIfDue() {}
    virtual void EndIfOver() {}
    // A frame task that joins a group of the running race; the caller runs it.
    virtual engine::Coroutine JoinRace(bool /*showWaiting*/) { co_return; }
    // Asks for the group's members again, at most once per 30 s of game time unless forced.
    virtual void QueryRank(bool /*force*/) {}
    // Rebuilds the rows from the adapter's group data (the home tab asks on open).
    virtual void RefreshRankRows() {}
    // The rows rebuilt, then OnQuerySkyRaceOver, OnRefreshSkyRaceHint, OnRefreshSkyRaceRank.
    virtual void ApplyRankQuery() {}

    // ---- Award and reset ----
    virtual void ClaimAwards(int /*place*/) {}
    // Clears the decided race so that the player can join a new one.
    virtual void ResetRace() {}

    // ---- The rows a rank window showed last ----
    virtual std::optional<std::vector<SkyRaceLocalData>> LoadLocalData() { return std::nullopt; }
    virtual void SaveLocalData() {}
    virtual void ClearLocalData() {}

    // The sky race is not ticked.
    void Tick() override {}
};

}  // namespace game

// RacingMgr: the one-day race of Monday to Thursday (from 08:00 UTC). The player joins a small
// backend group (category 6; 7 and 8 are cleared with it), every won level raises the player's
// count and the first racer in place 1 at the stage's target (5, 10, 15 wins) wins the stage; a
// lost level starts the count over. One other member, the fake racer, gains wins with the time
// since it was picked, so that the race moves when the others are idle.
//
// This class is what the home tab, the level end, the banners and the race windows call. Its
// operations answer "nothing runs" until the boot installs the real manager (RacingMgr::Create,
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

class RacingMgr : public IActivityTick {
public:
    static constexpr int GroupIndex = 6;
    static constexpr int StageCount = 3;

    ~RacingMgr() override = default;

    static RacingMgr& GetInstance() { return ServiceSlot<RacingMgr>::Get(); }
    static void Install(std::unique_ptr<RacingMgr> manager) { ServiceSlot<RacingMgr>::Install(std::move(manager)); }
    // The real manager.
    static std::unique_ptr<RacingMgr> Create();

    // Stage tables by stage 0, 1 and any other value (a stage outside 0..2 reads as the last row
    // but has no award): targets 5, 10, 15, the title keys and the box sprites.
    static constexpr int GetTargetOfStage(int stage) { return stage == 0 ? 5 : stage == 1 ? 10 : 15; }
    static std::string_view GetStageTitleKey(int stage);
    static SpriteName GetStageBoxSpriteId(int stage);
    // The stage award table: the award of a place in a stage, none outside 0..2 and for every
    // place but 1 (200, 500, 1200 coins).
    static std::optional<std::vector<PropConfig>> GetStageRankAwards(int stage, int place);

    // ---- State ----
    virtual bool IsActive() { return false; }
    // Active, and its end time has come (UTC).
    virtual bool IsFinished() { return true; }
    // The home entry shows: active and either before the entry's close or joined.
    virtual bool IsEntryVisible() { return false; }
    virtual bool HasJoinedGroup() { return false; }
    // A racer in place 1 holds the target; isMe: such a row is the player's.
    virtual bool HasWinner(bool& isMe) {
        isMe = false;
        return false;
    }
    virtual bool IsDecided() { return false; }
    // Active, joined, and decided or claimable.
    virtual bool HasResultToShow() { return false; }
    virtual bool CanClaimAwards() { return false; }
    // The player's place in the group; 0 without one.
    virtual int GetMyRank() { return 0; }
    // Running, with 1 to 3 wins to go: `left` gets them (0 whenever false).
    virtual bool IsCloseToTarget(int& left) {
        left = 0;
        return false;
    }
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

    // ---- Stage ----
    virtual int GetStage() { return 0; }
    // The wins the current stage asks for (5, 10 or 15).
    virtual int GetStageTarget() { return GetTargetOfStage(0); }
    // Lanes of the current stage (5, 4, 3).
    virtual int GetRacerCount() { return 5; }
    // The backend group the member records are saved in.
    virtual int GetGroupIndex() { return GroupIndex; }
    // The award of the place in the current stage; none for every place but 1 or a stage outside 0..2.
    virtual std::optional<std::vector<PropConfig>> GetRankAwards(int /*place*/) { return std::nullopt; }

    // ---- Schedule and backend ----
    virtual void StartIfDue() {}
    virtual void EndIfOver() {}
    // A frame task that joins the day's group at the current stage; the caller runs it.
    virtual engine::Coroutine JoinRace(bool /*showWaiting*/) { co_return; }
    // Asks for the group's members again, at most once per 30 s of game time unless forced.
    virtual void QueryRank(bool /*force*/) {}
    // Rebuilds the rows from the adapter's group data (the home tab asks on open).
    virtual void RefreshRankRows() {}
    // The rows rebuilt, then OnQueryRacingOver, OnRefreshRacingRank, OnRefreshRacingHint.
    virtual void ApplyRankQuery() {}
    // A lost level starts the count over.
    virtual void ResetCount() {}

    // ---- Award and reset ----
    virtual void ClaimAwards(int /*place*/) {}
    // Clears the decided race for a new join; advanceStage moves on to the next stage (2 repeats).
    virtual void ResetRace(bool /*advanceStage*/) {}

    // ---- The rows a rank window showed last ----
    virtual std::optional<std::vector<RacingLocalData>> LoadLocalData() { return std::nullopt; }
    virtual void SaveLocalData() {}
    virtual void ClearLocalData() {}
    virtual void ClearGroupIds() {}

    // Racing is not ticked.
    void Tick() override {}
};

}  // namespace game

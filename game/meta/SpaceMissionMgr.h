// SpaceMissionMgr: the space mission, from Friday 08:00 UTC for three days in odd weeks. The stage
// ladder of racing (targets 5, 10, 15 wins; the first in place 1 at the target wins and moves on)
// with planets as stages, five lanes at every stage, no fake racer and ties going to the earlier
// time. The player joins a backend group (category 3; 4 and 5 are cleared with it); a lost level
// starts the count over. The space mission, the sky race and the cup race exclude one another.
//
// This class is what the home tab, the level end, the banners and the race windows call. Its
// operations answer "nothing runs" until the boot installs the real manager
// (SpaceMissionMgr::Create, in the competitive events' library); tests install their own. Main
// thread only.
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

class SpaceMissionMgr : public IActivityTick {
public:
    static constexpr int GroupIndex = 3;
    static constexpr int StageCount = 3;
    static constexpr int RacerCount = 5;

    ~SpaceMissionMgr() override = default;

    static SpaceMissionMgr& GetInstance() { return ServiceSlot<SpaceMissionMgr>::Get(); }
    static void Install(std::unique_ptr<SpaceMissionMgr> manager) {
        ServiceSlot<SpaceMissionMgr>::Install(std::move(manager));
    }
    // The real manager.
    static std::unique_ptr<SpaceMissionMgr> Create();

    // Stage tables: targets 5, 10, 15 by stage (a stage outside 0..2 reads as the last, without an
    // award); the title and planet keys of stages 0..2 (empty otherwise); the boxes by kind 0..2,
    // closed or open (None otherwise).
    static constexpr int GetTargetOfStage(int stage) { return stage == 0 ? 5 : stage == 1 ? 10 : 15; }
    static std::string_view GetStageTitleKey(int stage);
    static std::string_view GetPlanetNameKey(int stage);
    static SpriteName GetBoxSpriteId(int kind, bool open);

    // ---- State ----
    virtual bool IsActive() { return false; }
    // Active, and its end time has come (UTC).
    virtual bool IsFinished() { return true; }
    // The home entry shows: active and either before one hour ahead of the end or joined.
    virtual bool IsEntryVisible() { return false; }
    virtual bool HasJoinedGroup() { return false; }
    // A racer in place 1 holds the target; isMe: such a row is the player's.
    virtual bool FindWinner(bool& isMe) {
        isMe = false;
        return false;
    }
    virtual bool HasWinner() { return false; }
    // Active, joined, and a winner or claimable.
    virtual bool HasResultToShow() { return false; }
    virtual bool CanClaimAwards() { return false; }
    // The player's place in the group; 0 without one.
    virtual int GetMyRank() { return 0; }
    // Running from stage 1 on, with 1 to 3 wins to go: `left` gets them (0 whenever false).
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
    virtual int GetRacerCount() { return RacerCount; }
    // The backend group the member records are saved in.
    virtual int GetGroupIndex() { return GroupIndex; }
    // The top background of the current stage; None outside 0..2.
    virtual TextureName GetStageTopBgTextureId() { return TextureName::None; }
    // The award of the place in the current stage; none for every place but 1 or a stage outside 0..2.
    virtual std::optional<std::vector<PropConfig>> GetRankAwards(int /*place*/) { return std::nullopt; }

    // ---- Schedule and backend ----
    virtual void StartIfDue() {}
    virtual void EndIfOver() {}
    // A frame task that joins a group at the current stage; the caller runs it.
    virtual engine::Coroutine JoinMission(bool /*showWaiting*/) { co_return; }
    // Asks for the group's members again, at most once per 30 s of game time unless forced.
    virtual void QueryRank(bool /*force*/) {}
    // Rebuilds the rows from the adapter's group data (the home tab asks on open).
    virtual void RefreshRankRows() {}
    // The rows rebuilt, then OnQuerySpaceMissionOver, OnRefreshSpaceMissionRank, OnRefreshSpaceMissionHint.
    virtual void ApplyRankQuery() {}
    // A lost level starts the count over.
    virtual void ResetCount() {}

    // ---- Award and reset ----
    virtual void ClaimAwards(int /*place*/) {}
    // Clears the decided mission for a new join; advanceStage moves on to the next stage (2 repeats).
    virtual void ResetMission(bool /*advanceStage*/) {}

    // ---- The rows a rank window showed last ----
    virtual std::optional<std::vector<SpaceMissionLocalData>> LoadLocalData() { return std::nullopt; }
    virtual void SaveLocalData() {}
    virtual void ClearLocalData() {}
    virtual void ClearGroupIds() {}

    // The space mission is not ticked.
    void Tick() override {}
};

}  // namespace game

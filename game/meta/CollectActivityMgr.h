// CollectActivityMgr: the collect activity, a timed run of up to three calendar days in which every
// Normal or Round level carries five extra items of one kind; the items won are moved into a track
// of stages, each paying one award. The manager holds the activity definitions, answers about the
// current one, starts and restarts the run on the local clock, moves won items into the stages and
// pays each stage as it completes. Its state lives in the local store under six keys; every change
// of an int key is stored and sent to the backend at once as one field.
//
// The boot installs the manager in its slot; tests may install a subclass.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

// One stage: the items it needs (counted from 0 in each stage) and its award.
struct CollectActivityTaskData {
    int Pro = 0;
    PropConfig Awards;
    bool AwardMore = false;  // the award shows with the "more coins" icon
};

struct CollectActivityData {
    std::string ActivityName;     // text key of the title
    std::string ActivityDesc;     // text key of the description; {0} is the stage's item target
    std::string CollectEntityId;  // the entity the levels carry
    SpriteName SpName = SpriteName::None;
    SpriteName LoseSpName = SpriteName::None;
    std::vector<CollectActivityTaskData> Tasks;
};

class CollectActivityMgr {
public:
    // The stage table's levels of the "collection_activities" report beside the stage numbers.
    static constexpr int StartedLevel = 0;
    static constexpr int RestartedLevel = 999;

    CollectActivityMgr();
    virtual ~CollectActivityMgr() = default;

    static CollectActivityMgr& GetInstance() { return ServiceSlot<CollectActivityMgr>::Get(); }
    static void Install(std::unique_ptr<CollectActivityMgr> manager) {
        ServiceSlot<CollectActivityMgr>::Install(std::move(manager));
    }

    const std::vector<CollectActivityData>& GetActivities() const { return activities_; }
    // An empty record for an index outside the list.
    const CollectActivityData& GetActivityAt(int index) const;
    // The definition at the stored index, clamped into the list.
    const CollectActivityData& GetCurrentActivity() const;
    // The first definition (the locked panel's look); null when the list is empty.
    virtual const CollectActivityData* GetFirstActivity();

    std::string GetActivityName() const { return GetCurrentActivity().ActivityName; }
    std::string GetActivityDesc() const { return GetCurrentActivity().ActivityDesc; }
    virtual const std::vector<CollectActivityTaskData>& GetTasks() { return GetCurrentActivity().Tasks; }
    virtual SpriteName GetSpName() { return GetCurrentActivity().SpName; }
    virtual std::string GetCollectEntityId() { return GetCurrentActivity().CollectEntityId; }
    // The sprite of the definition that collects the entity; empty when none does.
    virtual std::string GetCollectEntitySprite(const std::string& entityId);

    // From level 12 on.
    virtual bool IsUnlocked();
    // A run is on and its stage is on the track (false once every stage is finished).
    virtual bool IsInProgress();

    // Starts a run when none is running or the running one has reached its end time (ending that
    // one first); started tells that a new run began.
    virtual void CheckAndStart(bool& started);
    // Ends the run and moves to the next definition: stage and progress from 0.
    virtual void StartNextCollectActivity();
    // "collection_activities" with "activities_level".
    virtual void TrackActivityLevel(int level);

    // How many stages the waiting items will finish, from the current stage and its progress
    // (a stage already at its need counts).
    virtual int CountFinishingStages();
    // Moves waiting items into the current stage up to its need; the number moved (0 when none
    // wait, the stage is at its need or off the track).
    virtual int AddPendingToStage();
    // The current stage is on the track and has its need.
    virtual bool IsStageReached();
    // Pays the current stage when it has its need: grants the award, moves to the next stage,
    // credits the mission pursuit and reports the stage, all saved before it returns. False (and
    // nothing changed) when the stage is not reached.
    virtual bool FinishStage(CollectActivityTaskData& paid);
    // Drops what is still waiting (items beyond the last stage).
    virtual void DropPending();

private:
    std::vector<CollectActivityData> activities_;
};

}  // namespace game

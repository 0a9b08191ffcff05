// CollectActivityMgr: the collect activity as the level play and the home tab use it: which item a
// level adds to its board, whether the activity runs, the stages of the running one and the first
// activity of the table (the locked panel's look). Until the events folder installs the real
// manager, no activity runs, there is nothing to collect and the table is empty.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/PropType.h"
#include "game/data/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

// One stage of an activity: the progress that completes it and its award.
struct CollectActivityTaskData {
    int Pro = 0;
    PropConfig Awards;
    bool AwardMore = false;
};

struct CollectActivityData {
    std::string ActivityName;
    std::string ActivityDesc;
    std::string CollectEntityId;
    SpriteName SpName = SpriteName::None;
    SpriteName LoseSpName = SpriteName::None;
    std::vector<CollectActivityTaskData> Tasks;
};

class CollectActivityMgr {
public:
    virtual ~CollectActivityMgr() = default;

    static CollectActivityMgr& GetInstance() { return ServiceSlot<CollectActivityMgr>::Get(); }
    static void Install(std::unique_ptr<CollectActivityMgr> manager) {
        ServiceSlot<CollectActivityMgr>::Install(std::move(manager));
    }

    // The entity id that levels add for the activity to collect; empty without one.
    virtual std::string GetCollectEntityId() { return {}; }
    // The activity runs at a valid stage.
    virtual bool IsInProgress() { return false; }
    // The sprite of the activity that collects the entity; empty when no activity does.
    virtual std::string GetCollectEntitySprite(const std::string& /*entityId*/) { return {}; }
    // The stages of the current activity.
    virtual const std::vector<CollectActivityTaskData>& GetTasks() {
        static const std::vector<CollectActivityTaskData> none;
        return none;
    }
    // The sprite of the current activity's item.
    virtual SpriteName GetSpName() { return SpriteName::None; }
    // Moves on to the next activity when the running one has ended; true when one started.
    virtual bool RollOverIfDue() { return false; }
    // Reports the stage reached ("collection_activities" with "activities_level").
    virtual void TrackStage(int /*stage*/) {}
    // The first activity of the table; null when the table is empty.
    virtual const CollectActivityData* GetFirstActivity() { return nullptr; }
};

}  // namespace game

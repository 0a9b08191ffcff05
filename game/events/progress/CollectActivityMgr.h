// CollectActivityMgr: the collect activity as the level play uses it: which item a level adds to
// its board and whether the activity runs. Until the events folder installs the real manager, no
// activity runs and there is nothing to collect.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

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
};

}  // namespace game

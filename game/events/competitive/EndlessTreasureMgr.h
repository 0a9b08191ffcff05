// EndlessTreasureMgr: the weekly endless treasure as the home tab asks it: whether this week's runs,
// how many stages it has, which window shows it and its countdown. Until the events folder installs
// the real manager, no week runs.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"
#include "game/ui/UIId.h"

namespace game {

class EndlessTreasureMgr {
public:
    virtual ~EndlessTreasureMgr() = default;

    static EndlessTreasureMgr& GetInstance() { return ServiceSlot<EndlessTreasureMgr>::Get(); }
    static void Install(std::unique_ptr<EndlessTreasureMgr> manager) {
        ServiceSlot<EndlessTreasureMgr>::Install(std::move(manager));
    }

    virtual bool IsActive() { return false; }
    // The stages of this week's table.
    virtual int GetStageCount() { return 0; }
    // This week's window: EndlessTreasure or EndlessTreasure2.
    virtual UIId GetWeekWindowId() { return UIId::EndlessTreasure; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game

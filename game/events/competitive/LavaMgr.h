// LavaMgr: the lava event as the daily reset uses it. Until the events folder installs the real
// manager, the reset does nothing.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class LavaMgr {
public:
    virtual ~LavaMgr() = default;

    static LavaMgr& GetInstance() { return ServiceSlot<LavaMgr>::Get(); }
    static void Install(std::unique_ptr<LavaMgr> manager) { ServiceSlot<LavaMgr>::Install(std::move(manager)); }

    // Lets the lava entry be offered again.
    virtual void ResetOpenFlags() {}
    // A run is open: a won level moves it one stage on, a lost one ends it.
    virtual bool IsOpen() { return false; }
    virtual void AdvanceStage() {}
    virtual void EndOnLoss() {}
};

}  // namespace game

// LavaMgr: the lava event as the daily reset, the level end and the home tab use it. Until the
// events folder installs the real manager, no run is open and the reset does nothing.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/ui/RichText.h"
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
    // The entry's state: false when a run can be joined, true when it cannot now, none when the
    // entry is not offered at all.
    virtual std::optional<bool> GetEntryState() { return std::nullopt; }
    // Writes the time left of the open run (or until the next one) into the label.
    virtual void ShowCountdown(engine::RichText* /*label*/) {}
};

}  // namespace game

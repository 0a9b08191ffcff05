// WinStreakManager: the win-streak event as the level end uses it. The stage itself is the
// stored WinStreakStage; the manager says whether the event runs and what a loss does to it.
// The home tab shows its countdown. Until the events folder installs the real manager, the event
// does not run.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

class WinStreakManager {
public:
    virtual ~WinStreakManager() = default;

    static WinStreakManager& GetInstance() { return ServiceSlot<WinStreakManager>::Get(); }
    static void Install(std::unique_ptr<WinStreakManager> manager) {
        ServiceSlot<WinStreakManager>::Install(std::move(manager));
    }

    // The stage of the table's last reward box; a win never goes beyond it.
    static constexpr int MaxStage = 50;

    virtual bool IsActive() { return false; }
    virtual void ResetOnLoss() {}
    // The event's end has come.
    virtual bool IsFinished() { return true; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // The home tab's return: whether the stage has a reward box not claimed yet; the end check of
    // a finished event; the start check of one that is due.
    virtual bool TryGetStageAwards(int /*stage*/) { return false; }
    virtual void EndIfDone() {}
    virtual void StartIfDue() {}
};

}  // namespace game

// LimitTimeActivityBanner: the banner of a running limited-time event (sky race, space mission,
// racing) that the level start window shows below its panel, and the events' entry visibility
// that picks it. The level windows reach both through LimitTimeActivities; until the events
// folder installs the real service, no entry is visible and the banner is an empty one of
// height 0.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "game/data/ServiceSlot.h"

namespace game {

enum class LimitTimeActivityType : int { None = 0, SkyRace = 1, SpaceMission = 2, Racing = 3 };

class LimitTimeActivityBanner {
public:
    virtual ~LimitTimeActivityBanner() = default;

    // Builds the banner under `parent`, once per window load.
    virtual void Init(engine::Transform* /*parent*/) {}
    // Shows that event's banner only; None hides them all.
    virtual void ShowActivity(LimitTimeActivityType /*type*/) {}
    // The shown banner's height; 0 when none is shown.
    virtual float GetCurrentHeight() { return 0.0f; }
    virtual void RefreshTexts() {}
    virtual void SetWidth(float /*width*/) {}
    virtual void HideAll() {}
};

class LimitTimeActivities {
public:
    virtual ~LimitTimeActivities() = default;

    static LimitTimeActivities& GetInstance() { return ServiceSlot<LimitTimeActivities>::Get(); }
    static void Install(std::unique_ptr<LimitTimeActivities> service) {
        ServiceSlot<LimitTimeActivities>::Install(std::move(service));
    }

    // The event's home entry is shown (SkyRaceMgr, SpaceMissionMgr, RacingMgr IsEntryVisible).
    virtual bool IsEntryVisible(LimitTimeActivityType /*type*/) { return false; }
    // A new banner for one window.
    virtual std::unique_ptr<LimitTimeActivityBanner> MakeBanner() { return std::make_unique<LimitTimeActivityBanner>(); }
};

}  // namespace game

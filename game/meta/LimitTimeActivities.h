// LimitTimeActivities: what the level windows ask of the race events (sky race, space mission,
// racing): whether an event's entry is visible, and a holder of the events' banners for a window
// (ILimitTimeActivityBanner). The level windows come before the events in the build, so they see
// only these interfaces; the boot installs the real service (LimitTimeActivities::Create, in the
// competitive events' library). Without it no entry is visible and no banner is made.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "game/core/ServiceSlot.h"

namespace game {

// The kinds of race banner, in the order of their values.
enum class LimitTimeActivityType : int { None = 0, SkyRace = 1, SpaceMission = 2, Racing = 3 };

// The banner holder of one window: it shows at most one event's banner at a time.
class ILimitTimeActivityBanner {
public:
    virtual ~ILimitTimeActivityBanner() = default;

    // Builds the holder under `parent`, once per window load.
    virtual void Init(engine::Transform* parent) = 0;
    // Shows that event's banner only; None hides them all.
    virtual void ShowActivity(LimitTimeActivityType type) = 0;
    // The shown banner's height; 0 when none is shown.
    virtual float GetCurrentHeight() = 0;
    virtual void RefreshTexts() = 0;
    virtual void SetWidth(float width) = 0;
    virtual void HideAll() = 0;
};

class LimitTimeActivities {
public:
    virtual ~LimitTimeActivities() = default;

    static LimitTimeActivities& GetInstance() { return ServiceSlot<LimitTimeActivities>::Get(); }
    static void Install(std::unique_ptr<LimitTimeActivities> service) {
        ServiceSlot<LimitTimeActivities>::Install(std::move(service));
    }
    // The real service: the three race managers' entries and LimitTimeActivityBanner.
    static std::unique_ptr<LimitTimeActivities> Create();

    // The event's home entry is shown (SkyRaceMgr, SpaceMissionMgr, RacingMgr IsEntryVisible).
    virtual bool IsEntryVisible(LimitTimeActivityType /*type*/) { return false; }
    // A new banner holder for one window; null when there are no banners.
    virtual std::unique_ptr<ILimitTimeActivityBanner> MakeBanner() { return nullptr; }
};

}  // namespace game

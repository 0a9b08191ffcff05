// IEventBanner: a race event's banner as LimitTimeActivityBanner drives it (RacingBanner,
// SkyRaceBanner, SpaceMissionBanner).
#pragma once

#include "engine/ui/RectTransform.h"

namespace game {

class IEventBanner {
public:
    virtual ~IEventBanner() = default;

    // Once, after the banner's copy was made: builds its rows and hooks its taps.
    virtual void Init() = 0;
    virtual void OnRefreshTexts() = 0;
    // The banner's own rect; null once its object is gone.
    virtual engine::RectTransform* GetRect() = 0;
    virtual float GetHeight() = 0;
    // Chooses the state from the event's manager and fills it.
    virtual void Refresh() = 0;
    virtual void OnHide() = 0;
    virtual void SetWidth(float width) = 0;
};

}  // namespace game

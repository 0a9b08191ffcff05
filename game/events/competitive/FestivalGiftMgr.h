// FestivalGiftMgr: the festival activity and its gift offer as the home tab asks them: whether the
// activity is on (its marks on the home tab), whether the gift is on sale and how long it still
// runs. Until the events folder installs the real manager, no festival runs.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

class FestivalGiftMgr {
public:
    virtual ~FestivalGiftMgr() = default;

    static FestivalGiftMgr& GetInstance() { return ServiceSlot<FestivalGiftMgr>::Get(); }
    static void Install(std::unique_ptr<FestivalGiftMgr> manager) {
        ServiceSlot<FestivalGiftMgr>::Install(std::move(manager));
    }

    // Starts or ends the activity by its schedule (the home tab calls it on open).
    virtual void UpdateState() {}
    virtual bool IsActive() { return false; }
    virtual bool IsGiftOnSale() { return false; }
    // Seconds the gift is still on sale; 0 or less when it is not.
    virtual double GetRemainingSeconds() { return 0; }
    // Writes the gift's time left into the label.
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game

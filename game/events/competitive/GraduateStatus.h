// GraduateStatus: whether the graduate event runs or can be entered, as the play entry asks it.
// Until the events folder installs the real service, the event neither runs nor can be entered.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class GraduateStatus {
public:
    virtual ~GraduateStatus() = default;

    static GraduateStatus& GetInstance() { return ServiceSlot<GraduateStatus>::Get(); }
    static void Install(std::unique_ptr<GraduateStatus> status) { ServiceSlot<GraduateStatus>::Install(std::move(status)); }

    // A round of the event is running: the play button plays its next round.
    virtual bool IsActive() { return false; }
    // The event can be entered: the play button opens its window.
    virtual bool IsAvailable() { return false; }
};

}  // namespace game

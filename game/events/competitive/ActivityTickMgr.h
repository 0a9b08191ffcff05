// ActivityTickMgr: gives the clock-driven event managers one call per second of game time, in a
// fixed order, on the home screen and in levels alike. Only the managers that exist so far are on
// its list (the season pass, the mission pursuit, the life and gold-portrait privileges, in that
// order); the others join it in their places as they are built. A manager is asked for
// through its slot at every pass, so one installed later (a test's, the boot's) is the one ticked.
#pragma once

#include <vector>

#include "game/core/IActivityTick.h"
#include "game/core/UpdatableSingleton.h"

namespace game {

class ActivityTickMgr : public UpdatableSingleton<ActivityTickMgr> {
public:
    static constexpr double Interval = 1.0;
    using Source = IActivityTick& (*)();

    // Registers with the update dispatcher (once) and puts the managers on the list.
    void StartUpdate() override;
    int Count() const { return static_cast<int>(managers_.size()); }

protected:
    void Tick() override;

private:
    std::vector<Source> managers_;
    double lastPass_ = 0;
};

}  // namespace game

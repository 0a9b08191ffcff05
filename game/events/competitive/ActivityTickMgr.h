// ActivityTickMgr: gives the eight clock-driven managers one call per second of game time, in a
// fixed order, on the home screen and in levels alike: the endless treasure, the season pass, the
// weekend gift, the pick-one sale, the lava event, the mission pursuit, the life privilege and the
// gold-portrait privilege. A manager is asked for through its slot at every pass, so whatever is
// installed now (the real one, a stand-in, a test's) is the one ticked. A manager whose class has
// no tick yet is reached through a neutral one that does nothing, until its class gets one.
//
// A pass runs on the first frame at which the game clock is 1 s past the last pass; a long frame
// or a paused clock gives one pass, never a catch-up. A throwing tick leaves the pass (the update
// dispatcher logs it); the next pass comes 1 s later as usual.
#pragma once

#include <type_traits>
#include <vector>

#include "game/core/IActivityTick.h"
#include "game/core/UpdatableSingleton.h"

namespace game {

class ActivityTickMgr : public UpdatableSingleton<ActivityTickMgr> {
public:
    static constexpr double Interval = 1.0;
    using Source = IActivityTick& (*)();

    // Registers with the update dispatcher (once) and puts the eight managers on the list (once).
    void StartUpdate() override;
    int Count() const { return static_cast<int>(managers_.size()); }

    // The tick of T's installed instance when T is a tick, otherwise one that does nothing.
    template <class T>
    static IActivityTick& TickOf() {
        if constexpr (std::is_base_of_v<IActivityTick, T>) {
            return T::GetInstance();
        } else {
            static NoTick none;
            return none;
        }
    }

protected:
    void Tick() override;

private:
    class NoTick : public IActivityTick {
    public:
        void Tick() override {}
    };

    std::vector<Source> managers_;
    double lastPass_ = 0;
};

}  // namespace game

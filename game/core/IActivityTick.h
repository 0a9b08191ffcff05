// IActivityTick: a clock-driven manager that the activity ticker calls about once a second of game
// time, so it can open, close or save its event on time.
#pragma once

namespace game {

class IActivityTick {
public:
    virtual void Tick() = 0;

protected:
    IActivityTick() = default;
    IActivityTick(const IActivityTick&) = default;
    IActivityTick& operator=(const IActivityTick&) = default;
    virtual ~IActivityTick() = default;
};

}  // namespace game

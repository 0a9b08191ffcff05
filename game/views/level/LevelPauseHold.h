// LevelPauseHold: what a level window takes while it is open: one hold on the level timer (the
// match manager's pause counter) and the entity picker's paused flag, so taps on the board are
// ignored. Take and Release pair up however often they are called, so a window that closes by any
// path releases exactly what it took.
#pragma once

namespace game {

class LevelPauseHold {
public:
    void Take();
    void Release();
    bool Held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace game

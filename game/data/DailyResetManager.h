// DailyResetManager: the once-a-day resets. Each registered entry names a daily clock time, local
// or universal; a check (at most once a second of engine time) runs every entry whose time came
// round since the previous check, so a reset that fell while the app was closed runs once at the
// first check after the start, however many days passed. The check times are stored, local and
// universal. A failing action is logged and the others still run.
#pragma once

#include <functional>
#include <vector>

#include "game/core/UpdatableSingleton.h"

namespace game {

struct DailyResetEntry {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    // The time is universal time rather than local time.
    bool Universal = false;
    std::function<void()> Action;
};

class DailyResetManager : public UpdatableSingleton<DailyResetManager> {
public:
    void Register(std::function<void()> action, bool universal, int hour, int minute, int second);
    // Starts the checks; the game's own resets are registered at the first call only.
    void StartUpdate() override;

    int EntryCount() const { return static_cast<int>(entries_.size()); }

protected:
    void Tick() override;

private:
    void RegisterGameResets();

    std::vector<DailyResetEntry> entries_;
    double lastCheck_ = 0;
    bool gameResetsRegistered_ = false;
};

}  // namespace game

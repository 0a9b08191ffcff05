// GameFlowUtil: the GameUtil entries that read game state and open windows: where the play button
// leads, closing an event window straight into the next level, the checks of completion, app
// version, crown and booster unlocks, and the waits for windows to close. They live beside the
// window manager because the core below it cannot open windows.
// Main thread only, like the windows and the local store they touch.
#pragma once

#include <vector>
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/data/PrefKey.h"
#include "game/level/LevelRecords.h"

namespace game {

class GameFlowUtil {
public:
    GameFlowUtil() = delete;

    // The play entry of the home screen and the rank windows: the running graduate round, else
    // the graduate window when it can be entered, else the "GraduateCannotOpen" pop when every
    // level and scene is done, else the building page past the last level, else the current level
    // ("找不到关卡:{0}" logged and nothing opened when the catalogue lacks it).
    static void PlayCurrentLevel();
    // Frame task: closes the window and opens the Level window of the next level, holding the
    // dimmed background in between; only closes when there is no next level.
    static engine::Coroutine CloseThenOpenLevelStart(UIId id);
    // CurLevel is above the catalogue's level_max and the latest building scene is complete.
    static bool IsAllCompleted();
    // Whether a newer app version exists; `forced` tells whether this version is below the
    // minimum (independent of the result). Missing configuration reads 0.
    static bool CheckVersionUpdate(bool& forced);
    // From misc_config's crown_open_lv on, in Normal and Round mode only.
    static bool IsCrownOpen(int level, LevelMode mode);
    // True only at the exact unlock level of PreProp1 or PreProp2.
    static bool IsPrePropUnlockLevel(int level, PropType kind);
    // The stored unlock flag of the six item kinds; None for other kinds.
    static PrefKey GetUnlockPrefKey(PropType kind);

    // Frame task: waits while the window's controller is open or busy; ends at once without one.
    static engine::Coroutine WaitWindowClosed(UIId id);
    // Frame task: waits while any of the windows is open (busy is not looked at).
    static engine::Coroutine WaitWindowsClosed(std::vector<UIId> ids);

    // The Level window's arguments: the mode, then the level number.
    static engine::Args LevelArgs(LevelMode mode, int level) { return engine::Args{mode, level}; }

private:
    // The Level window's arguments for the next level, none when everything is done.
    static std::optional<engine::Args> NextLevelArgs();
};

}  // namespace game

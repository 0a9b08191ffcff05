// GameFlow: the switch between the home state (Main) and level play (Game). A change covers the
// screen, closes every window, leaves the old state, releases the assets that the new state does
// not need and loads those it needs, loads the scene named after the state, enters the new state,
// opens the always-on windows and uncovers the screen after a minimum time. The boot makes the
// first change; the home screen, the level-end windows and the match manager the later ones.
//
// A change stops every task of CoroutineHost and completes and kills every tween whose id is not a
// kept tween id; tasks of GlobalCoroutineHost and the boot task survive. A request while a switch
// runs is dropped. Everything outside this folder is reached through GameFlowHost.
// Main thread only.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"
#include "game/core/PreloadEntry.h"
#include "game/data/GameState.h"

namespace game {

class GameFlow {
public:
    GameFlow() = delete;

    // The first cover stays until this long after BootTime; a faded cover this long after it is complete.
    static constexpr double FirstCoverSeconds = 1.5;
    static constexpr double CoverSeconds = 0.2;

    // For Game the first argument, when present, is the bool handed to the scene entry.
    static void ChangeState(GameState state, const engine::Args& args);
    // 0, 1, 2, ... each appended to the kept ids: a tween with such an id survives state changes.
    static int NewKeptTweenId();
    static const std::vector<int>& KeptTweenIds() { return keptTweenIds_; }

    static GameState CurrentState() { return currentState_; }
    static bool IsSwitching() { return switching_; }
    static bool BannerShown() { return bannerShown_; }
    // Engine seconds (unscaled) at the boot task's second step; 0 before. Set by the boot.
    static inline double BootTime = 0;

    // The current building scene, and for Game the held level's targets, items and fixed entries.
    static PreloadEntries BuildPreloadList(GameState state);

    // Back to the state at process start (tests).
    static void Reset();

private:
    static engine::Coroutine SwitchTask(GameState state, engine::Args args);
    static void EnterState(GameState state, const engine::Args& args);

    static inline GameState currentState_ = GameState::Init;
    static inline bool switching_ = false;
    static inline bool bannerShown_ = false;
    static inline std::vector<int> keptTweenIds_;
};

}  // namespace game

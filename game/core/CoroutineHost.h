// CoroutineHost: the scene component that hosts the game's frame tasks. Every game-state change
// stops all of them (StopAll); tasks that must survive it run on GlobalCoroutineHost.
#pragma once

#include "game/core/SceneSingleton.h"

namespace game {

class CoroutineHost : public SceneSingleton<CoroutineHost> {
public:
    // Runners whose tasks end this way are not told: they stay marked running and out of the pool.
    void StopAll() { StopAllCoroutines(); }
};

}  // namespace game

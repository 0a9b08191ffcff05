// GlobalCoroutineHost: the host of the frame tasks that survive game-state changes.
#pragma once

#include "game/core/SceneSingleton.h"

namespace game {

class GlobalCoroutineHost : public SceneSingleton<GlobalCoroutineHost> {};

}  // namespace game

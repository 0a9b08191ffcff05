// The closing steps the team events' entry popups share: close a popup and open the next window
// once it has fully closed, or close it and move the home screen to the team tab.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"
#include "game/core/UIId.h"

namespace game {

// Waits while the window's open or close animation plays, closes it, and opens `next` with the
// arguments once it is closed and idle; nothing more for UIId::None.
engine::Coroutine CloseThenOpenRoutine(UIId self, UIId next, engine::Args args);
// Closes the window and, once it is closed, switches the main window to its team tab, animated.
engine::Coroutine JoinTeamRoutine(UIId self);

}  // namespace game

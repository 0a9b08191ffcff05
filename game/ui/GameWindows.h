// GameWindows: registers the controller and view of every window of the window table, and the
// game's behaviours that window templates name. The game calls it once at start-up, before the
// window manager is made.
#pragma once

namespace game {

void RegisterGameWindows();

}  // namespace game

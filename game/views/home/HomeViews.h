// The home-screen windows' views: registering them replaces the do-nothing views the window table
// starts with, under the same view names, so the templates in assets/ui get the real ones.
#pragma once

namespace game {

// Call once at start-up, after RegisterGameWindows.
void RegisterHomeViews();

}  // namespace game

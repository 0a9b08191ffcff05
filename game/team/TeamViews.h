// The windows of the team folder: registering them replaces the do-nothing views the window table
// starts with, under the same view names, so the templates in assets/ui get the real ones.
#pragma once

namespace game {

// Call once at start-up, after RegisterGameWindows.
void RegisterTeamViews();

}  // namespace game

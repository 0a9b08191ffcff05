// The windows of the backend adapter: registering them replaces the do-nothing views the window
// table starts with, under the same view names, so the templates in assets/ui get the real ones.
#pragma once

namespace game {

// Call once at start-up, after RegisterGameWindows.
void RegisterBackendViews();

}  // namespace game

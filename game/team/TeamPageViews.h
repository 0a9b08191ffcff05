// The team tab of the main window: registering it replaces the empty page the home views start
// with, under the page class name its template gives (TeamPage).
#pragma once

namespace game {

// Call once at start-up, after RegisterHomeViews.
void RegisterTeamPageViews();

}  // namespace game

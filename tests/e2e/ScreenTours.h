// The screen tours of the window-shot tool: what the window tour (WindowShots.h) cannot show by
// opening one window at a time with neutral arguments, pictured and checked the same way.
// - The home tabs: every tab of the main window (shop, rank, home, team, settings), each reached
//   by a click on its tab, its page and the tab bar checked.
// - A level's screens: the level start window over home, the level in play (level 1 with its first
//   tutorial step as the new player sees it, the tutorial checked as a window), and past level 1
//   the victory window once the solver has won it.
// - The standing windows: a player in a team with a mate and rival teams, in a race's group and
//   the space mission's, at the end of a graduate cycle and given coins; the team tab, the team
//   and rank windows, the race standings, the graduate result and the coin flight opened with that
//   standing, on the days the events run.
// Each tour boots its own game over `data` and returns its pictures, grouped for the contact
// sheets; a tour that cannot reach its screen returns a shot with that problem.
#pragma once

#include <filesystem>
#include <vector>

#include "tests/e2e/WindowShots.h"

namespace e2e {

// The largest level that ships, by its items: the busiest board a player meets.
constexpr int BusiestShippedLevel = 129;

std::vector<WindowShot> TourHomeTabs(const std::filesystem::path& data, int width, int height,
                                     const std::filesystem::path& folder);
std::vector<WindowShot> TourLevel(const std::filesystem::path& data, int width, int height, int level,
                                  const std::filesystem::path& folder);
std::vector<WindowShot> TourStanding(const std::filesystem::path& data, int width, int height,
                                     const std::filesystem::path& folder);

}  // namespace e2e

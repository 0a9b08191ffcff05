// GameWindows: registers the controller and view of every window of the window table, and the
// game's behaviours that window templates name. The game calls it once at start-up, before the
// window manager is made.
#pragma once

namespace game {

void RegisterGameWindows();

// The skeletons that interface widgets play (the box of the box-awards window), from the asset
// UiSkeletonsAddress; the boot registers them once the assets can load. A missing asset is logged.
inline constexpr const char* UiSkeletonsAddress = "Skeletons/ui_widgets";
void LoadUiSkeletons();

}  // namespace game

// The controllers of the level-play windows and the background window. The developer windows'
// controllers belong to the developer tools (game/devtools), which only a developer build has.
#pragma once

#include "game/ui/BackgroundView.h"
#include "game/ui/WindowCtrl.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

TRAYFALL_WINDOW_CTRL(GameCtrl, GameView);
TRAYFALL_WINDOW_CTRL(VictoryCtrl, VictoryView);
TRAYFALL_WINDOW_CTRL(TimeUpCtrl, TimeUpView);
TRAYFALL_WINDOW_CTRL(SlotFullCtrl, SlotFullView);
TRAYFALL_WINDOW_CTRL(FailCtrl, FailView);
TRAYFALL_WINDOW_CTRL(BackgroundCtrl, BackgroundView);
TRAYFALL_WINDOW_CTRL(LevelCtrl, LevelView);
TRAYFALL_WINDOW_CTRL(PauseCtrl, PauseView);
TRAYFALL_WINDOW_CTRL(QuitLevelCtrl, QuitLevelView);
TRAYFALL_WINDOW_CTRL(GuideEntityCtrl, GuideEntityView);
TRAYFALL_WINDOW_CTRL(GuideGoalCtrl, GuideGoalView);
TRAYFALL_WINDOW_CTRL(GuidePropCtrl, GuidePropView);
TRAYFALL_WINDOW_CTRL(GuidePrePropCtrl, GuidePrePropView);
TRAYFALL_WINDOW_CTRL(PropAdCtrl, PropAdView);
TRAYFALL_WINDOW_CTRL(GameClaimPropCtrl, GameClaimPropView);
TRAYFALL_WINDOW_CTRL(GuideCtrl, GuideView);
TRAYFALL_WINDOW_CTRL(UnlockPropCtrl, UnlockPropView);

// Registers every controller of this group with its view.
void RegisterLevelWindows();

}  // namespace game

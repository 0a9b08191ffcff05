// The developer windows: the debug panel, the frame-rate overlay, the level editor's windows and
// the item-placement adjust window. Only a developer build compiles this folder; a release build
// registers none of them, so opening one is refused (and logged) by the window manager.
#pragma once

#include "game/devtools/AdjustEntityView.h"
#include "game/devtools/DebugInfoView.h"
#include "game/devtools/DebugView.h"
#include "game/devtools/EditorPickerViews.h"
#include "game/devtools/EditorView.h"
#include "game/ui/WindowCtrl.h"

namespace game {

TRAYFALL_WINDOW_CTRL(DebugInfoCtrl, DebugInfoView);
TRAYFALL_WINDOW_CTRL(EditorCtrl, EditorView);
TRAYFALL_WINDOW_CTRL(EditorEntitySelectCtrl, EditorEntitySelectView);
TRAYFALL_WINDOW_CTRL(EditorAllEntitySpriteCtrl, EditorAllEntitySpriteView);
TRAYFALL_WINDOW_CTRL(EditorNoticeCtrl, EditorNoticeView);
TRAYFALL_WINDOW_CTRL(AdjustEntityCtrl, AdjustEntityView);
TRAYFALL_WINDOW_CTRL(DebugCtrl, DebugView);

// Registers every controller of this group with its view, and the panel's row components. Call
// once at start-up, after RegisterGameWindows.
void RegisterDevWindows();

}  // namespace game

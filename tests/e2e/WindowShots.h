// WindowShots: opens every window of the window table, one at a time and with neutral arguments, over
// a level in play, writes each one's picture into a folder ("<window>.png") and reads what a
// player would call broken in it:
// - a label shown with nothing in it (an active label with room for text and no text);
// - a button that leaves the screen, or two buttons that overlap;
// - a title whose rectangle holds no text pixels.
// Windows only a developer build or the level editor opens, and the level's own screen, are left
// out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "game/ui/UIId.h"
#include "tests/e2e/WindowedGame.h"

namespace e2e {

struct WindowShot {
    game::UIId Id = game::UIId::None;
    std::string Name;
    bool Opened = false;
    std::filesystem::path Picture;
    std::vector<std::string> Problems;
};

// The arguments the game opens a window with, of a neutral kind (the first prop for the prop
// windows); none for windows that take none.
engine::Args NeutralArgs(game::UIId id);

// The windows of the table the tool opens, in id order.
std::vector<game::UIId> ShotWindows();

// One window: opened, settled, pictured and checked, then closed again (with whatever it opened).
WindowShot ShootWindow(WindowedGame& game, game::UIId id, const std::filesystem::path& folder);

}  // namespace e2e

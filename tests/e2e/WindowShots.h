// WindowShots: opens every window of the window table, one at a time and with neutral arguments, over
// a level in play, writes each one's picture into a folder ("<window>.png") and reads what a
// player would call broken in it:
// - a label shown with nothing in it (an active label with room for text and no text);
// - a button that leaves the screen, or two buttons that overlap;
// - a title whose rectangle holds no text pixels;
// - a tutorial whose box covers what it points at (or its hand), or whose box or hand leaves the
//   screen.
// Windows only a developer build or the level editor opens, and the level's own screen, are left
// out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/render/Image2D.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIId.h"
#include "tests/e2e/WindowedGame.h"

namespace e2e {

struct WindowShot {
    game::UIId Id = game::UIId::None;
    std::string Name;
    bool Opened = false;
    std::filesystem::path Picture;
    engine::Image2D Image;
    std::vector<std::string> Problems;
};

// The arguments the game opens a window with, of a neutral kind (the first prop for the prop
// windows); none for windows that take none.
engine::Args NeutralArgs(game::UIId id);

// The windows of the table the tool opens, in id order.
std::vector<game::UIId> ShotWindows();

// One window: opened, settled, pictured and checked, then closed again (with whatever it opened).
WindowShot ShootWindow(WindowedGame& game, game::UIId id, const std::filesystem::path& folder);
// A window the game has opened itself, pictured ("<window><suffix>.png") and checked as it stands.
WindowShot PictureOpenWindow(WindowedGame& game, game::UIId id, const std::filesystem::path& folder,
                             const std::string& suffix = "");

// What the tutorial window points at and its box, as screen rectangles; none for another window,
// or while the tutorial points at nothing.
struct TutorialRects {
    engine::Rect Box, Target;
    std::optional<engine::Rect> Hand;
};
std::optional<TutorialRects> ReadTutorial(game::UIId id);

// In window pixels (the picture's), from the bottom-left.
engine::Rect PictureRect(const engine::RectTransform& rect);
engine::Rect PictureRect(engine::Rect screen);
// Text pixels: some of the rectangle's pixels stand out from its middle colour.
bool HoldsText(const engine::Image2D& shot, const engine::Rect& r);

}  // namespace e2e

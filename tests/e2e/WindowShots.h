// WindowShots: opens every window of the window table, one at a time and with neutral arguments, over
// a level in play, writes each one's picture into a folder ("<window>.png") and reads what a
// player would call broken in it:
// - a label shown with nothing in it (an active label with room for text and no text);
// - a button that leaves the screen, or two buttons that overlap;
// - a title whose rectangle holds no text pixels;
// - a tutorial whose box covers what it points at (or its hand), or whose box or hand leaves the
//   screen;
// and, as findings:
// - a label laid out beyond its rectangle, a label that shows a sprite's, animation's or resource's
//   name, a plain label whose contrast with the pixels behind it is below 3:1;
// - a button with neither a label nor a picture;
// - a log line, while the window opens and shows, about a missing sprite, font, text material or
//   asset.
// Windows only a developer build or the level editor opens, and the level's own screen, are left
// out; so are the windows that show a standing of the player's (a team, a race's group, a finished
// graduation, a coin grant), which the screen tours open with that standing (ScreenTours.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/core/Transform.h"
#include "engine/render/Image2D.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIId.h"
#include "tests/e2e/WindowedGame.h"

namespace e2e {

struct WindowShot {
    game::UIId Id = game::UIId::None;
    std::string Name;
    // The contact sheet the picture goes to; empty: its window's layer (ShotGroup).
    std::string Group;
    bool Opened = false;
    std::filesystem::path Picture;
    engine::Image2D Image;
    std::vector<std::string> Problems;
    // What the stricter reading found (see the list above from "a label laid out beyond"): the
    // tool fails on these too; the windowed tests do not yet, while windows still show them.
    std::vector<std::string> Findings;
};

// The arguments the game opens a window with, of a neutral kind (the first prop for the prop
// windows); none for windows that take none.
engine::Args NeutralArgs(game::UIId id);

// The windows that show a standing of the player's, toured with it rather than with neutral
// arguments.
bool ToursWithStanding(game::UIId id);

// The windows of the table the tool opens, in id order.
std::vector<game::UIId> ShotWindows();

// One window: opened, settled, pictured and checked, then closed again (with whatever it opened).
WindowShot ShootWindow(WindowedGame& game, game::UIId id, const std::filesystem::path& folder);
// A window the game has opened itself, pictured ("<window><suffix>.png") and checked as it stands.
WindowShot PictureOpenWindow(WindowedGame& game, game::UIId id, const std::filesystem::path& folder,
                             const std::string& suffix = "");

// A screen (a tab of the main window, a level's screen) pictured as "<name>.png" and every shown
// node under `root` but those under `skip` (what lies beside the screen) checked as a window's
// are; a null root is a problem of its own.
WindowShot PictureScreen(WindowedGame& game, const std::string& name, engine::Transform* root,
                         const std::filesystem::path& folder, const std::string& group,
                         const std::vector<engine::Transform*>& skip = {});
// The log lines of `log` that tell of missing art, as findings of the shot.
void AddLogFindings(const engine::LogCapture& log, WindowShot& shot);

// The pictures side by side, each scaled to `thumbWidth` pixels wide, `columns` to a row, into one
// PNG for a person to look through; false when there is nothing to write or the file cannot be.
bool WriteContactSheet(const std::vector<WindowShot>& shots, const std::filesystem::path& file, int columns = 6,
                       int thumbWidth = 240);
// The group a window's picture goes to on the contact sheets: its layer of the window table.
std::string ShotGroup(game::UIId id);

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

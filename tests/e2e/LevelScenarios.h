// Whole-level scenarios that play as a player does, by clicks at screen positions, the same way
// headless (HeadlessGame) and in a window (WindowedGame). Each checks what a player would see go
// right or wrong along the way; call them inside ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/HeadlessGame.h"

namespace e2e {

// A fresh player boots into level 1, clicks through its tutorial (a click on another kind takes
// nothing) and wins by the solver's clicks; the victory window opens.
void WinLevelOneByClicks(HeadlessGame& game);

struct TrayItem {
    int Id = 0;
    std::string Kind;
};

// From level 1's victory window: its continue button starts level 2, whose tutorial is clicked
// away; then three items of two kinds (so no triple) are clicked into the tray. `tray` gets the
// tray's first three slots, left to right.
void ContinueIntoLevelTwoAndFillThreeSlots(HeadlessGame& game, std::vector<TrayItem>& tray);

// Boots a player whose stored level has no tutorial (see HeadlessGame::StoreLevel) and starts
// it from home; the board is at rest.
void StartStoredLevelFromHome(HeadlessGame& game, int level);

// Plays the started level to its win by the solver, waits for the victory window's continue (a
// level from victory_quit_lv on goes home) and taps it; ends once the state is Main and the main
// window has opened (its home tab's popup queue may still run).
void WinAndGoHome(HeadlessGame& game);
// The second half of that: from a won level, the victory window's continue.
void GoHomeFromVictory(HeadlessGame& game);
// What a started level's tutorial shows is clicked through until play runs free: the goals, the
// unlocked prop and its use.
void ClickThroughTutorials(HeadlessGame& game);
// From a won level, the victory window's continue, wherever it leads: ends once the state is Main
// with the main window open, or the next level has begun.
void ContinueFromVictory(HeadlessGame& game);

// A board item the player can click (seen, off the interface): its id (0 for none) and where it
// is seen.
int ClickableItem(HeadlessGame& game, engine::Vector2& at);

// What one press can do in a level in play, case by case: a click on an item takes it; a click on
// the pause button over the board opens the pause window and takes nothing; a drag from an item
// onto the prop bar lets the item go and clicks no prop; a press held while the window loses the
// focus is cancelled and takes nothing. Each is one press of the pointer and one touch of the
// board; only the button takes a UI click.
void PlayPointerCases(HeadlessGame& game);

// Presses that make no sense are ignored or closed cleanly, and nothing is taken twice: a press
// off the screen (beside it, or far outside the window) and its release over an item; a press on
// an item released off the screen; a release without a press; two presses without a release
// between them, of which only the second is released over its item.
void PlayBadPointerInput(HeadlessGame& game);

}  // namespace e2e

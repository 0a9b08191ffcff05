// HeadlessGame: the whole game headless over a data folder that outlives it, booted the way the
// app boots it (game::Boot), with frames stepped by hand on a manual clock. Two games made one
// after the other over the same folder are a restart of the game. Items are tapped by id, as a
// finger lifted over them would; the solver plays a level to its end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"
#include "game/ui/UIId.h"

#include "engine/storage/DataFolder.h"
#include "tests/e2e/LevelSolver.h"
#include "tests/testkit/TestApp.h"

namespace game {
class MatchMgr;
}

namespace e2e {

class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir, float frameSeconds = 1.0f / 60.0f);
    // A store written before the game's first boot, as an earlier session would have left it,
    // with the player at `level`.
    static void StoreLevel(const std::filesystem::path& dataDir, int level);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    testkit::TestApp& App() { return app_; }
    game::MatchMgr& Match();

    // Boots and waits until the first state change has ended; false when it did not. A test that
    // has opened a window on App() boots with headless false, as the windowed game does.
    bool Boot(bool headless = true);
    // Steps frames until `done` holds; asset loads finish on worker threads, so frames go on in
    // real time as well, up to `realSeconds`. False when `done` never held.
    bool StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds = 20);
    // The level runs (state Game entered, play started) and its heap has come to rest.
    bool WaitForPlay();
    // The home screen's play button: starts the stored level through the match manager.
    void StartStoredLevel();

    // Taps the board item with the instance id; false when no such item lies on the board or the
    // tray refused it.
    bool Tap(int entityId);
    // The tray has no move or merge in flight.
    bool TrayIdle();
    // Plays by the solver until the level leaves `Play` or the board is empty; the taps made.
    int PlayBySolver(int maxTaps = 400);

    // A finger's press and lift at a screen position (pixels, origin bottom-left), a frame each.
    void TapScreen(engine::Vector2 position);
    // Taps the middle of the open window's node at `path`; false when the window or node is missing.
    bool TapWindowNode(game::UIId window, std::string_view path);
    // A key pressed and released, a frame each.
    void PressKey(engine::Key key);

private:
    testkit::TestApp app_;
    engine::DataFolder data_;
};

}  // namespace e2e

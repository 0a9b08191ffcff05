// HeadlessGame: the whole game headless over a data folder that outlives it, booted the way the
// app boots it (game::Boot), with frames stepped by hand on a manual clock. Two games made one
// after the other over the same folder are a restart of the game. It plays as a player does:
// presses at screen positions through the input injection API, an item where the game camera
// shows it, a button at its rect; the solver plays a level to its end. WindowedGame presses the
// same way through the window's own events.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"
#include "engine/input/SyntheticInput.h"
#include "engine/storage/DataFolder.h"
#include "game/core/UIId.h"
#include "tests/e2e/LevelSolver.h"
#include "tests/testkit/TestApp.h"

namespace engine {
class GameObject;
}

namespace game {
class MainHomeRectViewRefs;
class MatchEntity;
class MatchMgr;
}  // namespace game

namespace e2e {

class HeadlessGame {
public:
    // How a boot meets a folder that holds no store yet: by default as a player who accepted the
    // privacy policy at that first start (the consent window stays shut, so a test sees what it
    // came for); `AsNewInstall` leaves it a new install, which the consent window greets.
    enum class FreshFolder { ConsentGiven, AsNewInstall };
    explicit HeadlessGame(const std::filesystem::path& dataDir, float frameSeconds = 1.0f / 60.0f,
                          FreshFolder fresh = FreshFolder::ConsentGiven);
    virtual ~HeadlessGame();
    // A store written before the game's first boot, as an earlier session would have left it,
    // with the player at `level` and, when given, holding `coins`.
    static void StoreLevel(const std::filesystem::path& dataDir, int level, std::optional<int> coins = {});
    // A store that holds only the accepted privacy policy, written when the folder has none.
    static void StoreConsent(const std::filesystem::path& dataDir);
    // Into the open store: the accepted privacy policy and what the earlier visits home of a player at `level` left (the scene
    // guide has run, every prop unlocked up to the level has been announced, this week's mission
    // pursuit and the year-end festival's offers have had their turn).
    static void StoreEarlierVisits(int level);
    // The shipped misc_config's team_open_lv: from it on the join-team hint has been shown.
    static constexpr int ShippedTeamOpenLevel = 40;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    testkit::TestApp& App() { return app_; }
    game::MatchMgr& Match();

    // Boots and waits until the first state change has ended; false when it did not. A test that
    // has opened a window on App() itself boots with headless false, as the windowed game does.
    bool Boot() { return Boot(Headless()); }
    bool Boot(bool headless);
    // The backend address the next boot is given, as by --backend (empty: the game's own).
    void SetBackendUrl(std::string url) { backendUrl_ = std::move(url); }
    // Only starts the boot; frames are the caller's.
    void BeginBoot() { BeginBoot(Headless()); }
    void BeginBoot(bool headless);
    // Steps frames until `done` holds; asset loads finish on worker threads, so frames go on in
    // real time as well, up to `realSeconds`. False when `done` never held.
    bool StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds = 20);
    // The level runs (state Game entered, play started) and its heap has come to rest.
    bool WaitForPlay();
    // The home tab's play button, from the main window's root.
    static constexpr std::string_view HomePlayButtonPath =
        "main_rect/middle_rect/ui_main_home_rect/home_main_rect/home_play_rect/play_btn_go/play_btn";

    // As a player starts the stored level from home: a tap on the home tab's play button, then
    // one on the level start window's play button (the plain one or, with a video ready, the ad
    // row's) once it has opened. False when either window
    // or button is not there.
    bool StartStoredLevel();
    // The main window is open and done opening, and the home tab's popup queue has ended; a popup
    // the queue shows meanwhile is closed (a player has seen it).
    bool HomeReady();

    // The player's finger, each followed by one frame. Positions are screen pixels from the
    // bottom-left.
    virtual void PressAt(engine::Vector2 at);
    virtual void MoveTo(engine::Vector2 at);
    virtual void ReleaseAt(engine::Vector2 at);
    void ClickAt(engine::Vector2 at);
    // The window loses and regains the focus (headless: what the window would tell input).
    virtual void LoseFocus();
    virtual void GainFocus();

    // The board item with the instance id, or null.
    game::MatchEntity* BoardItem(int entityId);
    // Where a player sees the item: a screen point at which a ray from the game camera meets it
    // before any other item, off the interface where the item shows beside it. None when no part
    // of it can be seen.
    std::optional<engine::Vector2> ScreenPointOf(game::MatchEntity& item);
    // Clicks the board item with the instance id where it is seen; true when it went into the
    // tray (false when it is not on the board, cannot be seen, or stayed there).
    bool Tap(int entityId);
    // The node at `path` of an open window's view, or null.
    static engine::GameObject* WindowNode(game::UIId id, std::string_view path);
    static bool WindowOpen(game::UIId id);
    // The main window's home tab; null while the main window is not open.
    static game::MainHomeRectViewRefs* HomeTab();
    // Scrolls the home tab's entry column that holds the entry until the entry is in view, as a
    // drag along the column does where more entries show than the columns hold; false when the
    // entry stands in no column. The caller steps a frame before it looks or clicks.
    static bool ScrollEntryIntoView(const engine::Component* entry);
    // Clicks the centre of that node; false when the window is not open or the node is not shown.
    bool TapWindowNode(game::UIId id, std::string_view path);
    // A key pressed and released, a frame each.
    void PressKey(engine::Key key);
    // Text typed into the input field that has the focus, then one frame.
    void TypeText(std::string_view utf8);
    // The tray has no move or merge in flight.
    bool TrayIdle();
    // Plays by the solver until the level leaves `Play` or the board is empty; the taps made.
    int PlayBySolver(int maxTaps = 400);
    // Why the last solver play stopped before the level ended ("" when it ended), for messages.
    const std::string& SolverStop() const { return solverStop_; }

protected:
    // Game::Boot's headless flag.
    virtual bool Headless() const { return true; }

private:
    std::string solverStop_;
    testkit::TestApp app_;
    engine::DataFolder data_;
    engine::SyntheticInput input_;
    std::string backendUrl_;
    FreshFolder fresh_;
};

}  // namespace e2e

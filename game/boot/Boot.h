// Boot: what the app calls once to start the game: it adds the engine systems the game needs
// (assets, device stand-in, physics world) unless present, installs the game-state flow's host, registers the
// scenes "Launch", "Main" and "Game" (its camera, light and particle root), installs the match
// manager's host, builds the UI root, and loads "Launch", whose launcher
// runs the boot on the next frames.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Application;
class DataFolder;
}  // namespace engine

namespace game {

class GameLauncher;

// The clear colour of the level scene's camera, behind the board.
inline constexpr engine::Color GameSceneBackground{0.36f, 0.62f, 0.86f, 1.0f};

// `data` must outlive the application's frames. Headless builds no window-only parts.
// `backendUrl` ("https://host[:port]") replaces the configured backend; with neither, the game
// runs its own backend in-process (GameBackend.h).
GameLauncher* Boot(engine::Application& app, const engine::DataFolder& data, bool headless,
                   std::string_view backendUrl = {});

// Before the application shuts down: leaves level play as a state change would (the board goes,
// the picker stops ticking), lets the backend exchanges in flight finish and stops the backend,
// saves and closes the player's store and destroys the game's singletons.
void Shutdown();

}  // namespace game

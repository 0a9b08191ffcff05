// Boot: what the app calls once to start the game: it adds the engine systems the game needs
// (assets, device stand-in) unless present, installs the game-state flow's host, registers the
// scenes "Launch", "Main" and "Game", builds the UI root, and loads "Launch", whose launcher
// runs the boot on the next frames.
#pragma once

namespace engine {
class Application;
class DataFolder;
}  // namespace engine

namespace game {

class GameLauncher;

// `data` must outlive the application's frames. Headless builds no window-only parts.
GameLauncher* Boot(engine::Application& app, const engine::DataFolder& data, bool headless);

}  // namespace game

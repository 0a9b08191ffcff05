// GameBackend: how the game reaches its backend. It installs the BackendSession that the boot and
// the player data call, over a backend adapter that starts on the first call (the local store is
// open by then): the boot's login with the stored user id, the player's cloud save, the saves of
// held counts and the player's team.
//
// The adapter here answers the hooks the account side needs (device values, switches, the log,
// frame tasks); the leaderboard, group, mail and team hooks do nothing until their features land.
//
// The backend itself: StartBackend takes the address given to the app (--backend) or configured
// for the build; without either the game runs its own, in-process on 127.0.0.1 with its database
// in the data folder, so login and saves work offline. StopBackend ends it after the last save.
#pragma once

#include <string_view>

namespace engine {
class DataFolder;
}

namespace game {

class QuillmarkBase;

// Installs the game's BackendSession (unless one is installed already, as tests do) and chooses
// the backend for it.
void InstallGameBackend(const engine::DataFolder& data, std::string_view backendUrl);
// The game's adapter once it started; null before the first backend call or without the game's
// session.
QuillmarkBase* GameBackendAdapter();
// Waits a short while for the exchanges in flight (so that a save sent just before quitting
// arrives), removes the session, closes the client's connections and stops the game's own
// backend. Safe to call when nothing was started.
void StopGameBackend();

}  // namespace game

// GameBackend: how the game reaches its backend. It installs the adapter's BackendSession, which
// the boot, the player data, the level end and the home screen call; the adapter (QuillmarkHelper)
// starts on the first call, when the local store is open.
//
// The backend itself: StartBackend takes the address given to the app (--backend) or configured
// for the build; without either the game runs its own, in-process on 127.0.0.1 with its database
// in the data folder, so login and saves work offline. StopBackend ends it after the last save.
#pragma once

#include <string_view>

namespace engine {
class DataFolder;
}

namespace server {
class LocalServer;
}

namespace game {

class QuillmarkBase;

// Installs the game's BackendSession (unless one is installed already, as tests do) and chooses
// the backend for it.
void InstallGameBackend(const engine::DataFolder& data, std::string_view backendUrl);
// The game's adapter once it started; null before the first backend call or without the game's
// session.
QuillmarkBase* GameBackendAdapter();
// The game's own in-process backend while it runs one (tests set its clock and seed it), else null.
server::LocalServer* GameOwnBackend();
// Waits a short while for the exchanges in flight (so that a save sent just before quitting
// arrives), removes the session, closes the client's connections and stops the game's own
// backend. Safe to call when nothing was started.
void StopGameBackend();

}  // namespace game

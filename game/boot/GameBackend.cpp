#include "game/boot/GameBackend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/core/ServiceSlot.h"
#include "game/services/BackendSession.h"
#include "server/Db.h"
#include "server/LocalServer.h"

namespace game {

namespace {

struct BackendState {
    bool sessionInstalled = false;
    std::unique_ptr<server::LocalServer> own;
};

BackendState& State() {
    static BackendState state;
    return state;
}

constexpr auto kQuitWait = std::chrono::seconds(3);

// The game's own backend answers this one player: a few workers are plenty, and each worker
// thread keeps memory of its own for as long as the game runs.
server::LocalServer::Options OwnBackend(std::filesystem::path database) {
    return {.Database = std::move(database), .Workers = 4};
}

}  // namespace

void InstallGameBackend(const engine::DataFolder& data, std::string_view backendUrl) {
    if (ServiceSlot<BackendSession>::IsInstalled()) return;
    BackendState& state = State();
    std::string url(backendUrl.empty() ? QuillmarkConfig::HostName : backendUrl);
    if (url.empty()) {
        const auto database = data.Root() / "backend.db";
        try {
            try {
                state.own = std::make_unique<server::LocalServer>(OwnBackend(database));
            } catch (const server::DbCorrupt& e) {
                // A file that is no longer a usable database is kept for a person to look at; the
                // game starts a new one, and the player's progress reaches it from the local store.
                const auto movedTo = server::MoveDatabaseAside(database);
                engine::Log::Warning(std::string("backend: the game's own database is not readable (") + e.what() +
                                     "); moved it aside to " + movedTo.string() + " and started a new one");
                state.own = std::make_unique<server::LocalServer>(OwnBackend(database));
            }
            // A player alone on the game's own backend still races a full group.
            server::Settings settings = state.own->Backend().GetSettings();
            settings.GroupFillers = true;
            state.own->Backend().SetSettings(settings);
            state.own->Start();
            url = "http://127.0.0.1:" + std::to_string(state.own->Port());
            engine::Log::Info("backend: the game's own, at " + state.own->Url() + " with " + database.string());
        } catch (const std::exception& e) {
            // A file that cannot be used at all (no room, no rights): this run's backend lives in
            // memory, so the game still has one, and the next start tries the file again.
            state.own.reset();
            engine::Log::Error(std::string("backend: the game's own database cannot be used, so this run keeps it in "
                                           "memory: ") +
                               e.what());
            try {
                state.own = std::make_unique<server::LocalServer>(OwnBackend(":memory:"));
                state.own->Start();
                url = "http://127.0.0.1:" + std::to_string(state.own->Port());
                engine::Log::Info("backend: the game's own, at " + state.own->Url() + " in memory");
            } catch (const std::exception& again) {
                state.own.reset();
                engine::Log::Error(std::string("backend: the game's own could not start, so it plays offline: ") +
                                   again.what());
            }
        }
    } else {
        engine::Log::Info("backend: " + url);
    }
    QuillmarkBase::SetBackendUrl(url);
    QuillmarkHelper::InstallSession();
    state.sessionInstalled = true;
}

QuillmarkBase* GameBackendAdapter() { return State().sessionInstalled ? QuillmarkHelper::ExistingInstance() : nullptr; }

server::LocalServer* GameOwnBackend() { return State().own.get(); }

void StopGameBackend() {
    BackendState& state = State();
    if (!state.sessionInstalled && !state.own) return;
    // The replies are handed over on the main thread's queue: drain it while waiting.
    engine::Application* app = engine::Application::Current();
    const auto until = std::chrono::steady_clock::now() + kQuitWait;
    while (app && Quillmark::HttpTools::PendingExchanges() > 0 && std::chrono::steady_clock::now() < until) {
        app->MainThread()->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (state.sessionInstalled) {
        BackendSession::Install(nullptr);
        QuillmarkHelper::DestroyInstance();
        state.sessionInstalled = false;
    }
    Quillmark::HttpTools::CloseConnections();
    if (state.own) {
        state.own->Stop();
        state.own.reset();
    }
    QuillmarkBase::SetBackendUrl({});
}

}  // namespace game

// The desktop game: a window by default, or headless with --headless.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScreenshotTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/boot/Boot.h"
#include "game/core/GameLog.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#ifdef TRAYFALL_DEV
#include "engine/assets/AssetManager.h"
#include "game/core/GlobalCoroutineHost.h"
#include "game/devtools/LevelIconChecker.h"
#include "game/devtools/OnlineLevelClient.h"
#endif

namespace {

// What the command line asked for. In the numeric fields -1 stands for "not given"; Parse refuses
// negative numbers, so a user cannot type that value by accident.
struct Options {
    bool headless = false;
    // Stays unset without --data, which leaves the choice of folder to DataFolder::Resolve.
    std::optional<std::string> dataDir;
    std::string backend;  // empty: the configured backend, else the game's own
    int frames = -1;  // stop after this many frames (-1: run until quit or interrupted)
    std::optional<std::string> screenshot;
    double afterSeconds = -1;
    int afterFrames = -1;
    std::string levelServer;  // developer builds: the level server's base address
    bool checkLevels = false;  // developer builds: check the shipped levels once booted
    bool gameLog = false;  // the game's own log lines on
};

void PrintUsage() {
    std::puts("usage: trayfall [--headless] [--data DIR] [--backend URL] [--frames N]\n"
              "                [--screenshot FILE [--after SECONDS | --after-frames N]]\n"
              "  --headless          run without a window\n"
              "  --data DIR          keep the player's data in DIR (default: $XDG_DATA_HOME/trayfall)\n"
              "  --backend URL       the backend to use, https://host[:port] (http:// only on this machine);\n"
              "                      without it the game runs its own, its data in DIR\n"
              "  --frames N          quit after N frames (60 a second, as in the window)\n"
              "  --screenshot FILE   write a PNG of the window, then quit (needs the window)\n"
              "  --after SECONDS     ... SECONDS after the loading cover is gone\n"
              "  --after-frames N    ... after N frames (the default is 3)\n"
              "  --game-log          write the game's own log lines too");
#ifdef TRAYFALL_DEV
    std::puts("developer build:\n"
              "  --level-server URL  the level server (https://host[:port], http:// only on this machine)\n"
              "  --check-levels      check the shipped levels, their icons and models once booted (see the log)");
#else
    std::puts("a developer build (-DTRAYFALL_DEV=ON) also takes --level-server URL and --check-levels");
#endif
}

// Fills the options from left to right and returns false once it has printed what is wrong; main
// turns that into exit status 2. Checks that involve several options wait until the loop is over.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own index on to the value, so the loop does not read the value as an
        // option. It must therefore be called once per option. Null means the line ended too
        // early, and the message is already printed.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "trayfall: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        // Accepts whole numbers from 0 up and leaves the target untouched otherwise. For "12x" the
        // end pointer stops at the x, for an empty text it never moves, and "-5" fails the sign
        // test.
        auto count = [&](const char* name, int& out) {
            const char* v = value(name);
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*end || end == v || n < 0) {
                std::fprintf(stderr, "trayfall: %s takes a whole number, not '%s'\n", name, v);
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--game-log") o.gameLog = true;
        else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--backend") {
            const char* v = value("--backend");
            if (!v) return false;
            // Parsed here for the check alone, so a mistyped address stops the program before a
            // window opens; the text itself is what gets stored and handed to the boot.
            std::optional<game::BackendEndpoint> endpoint = game::BackendEndpoint::Parse(v);
            if (!endpoint) {
                std::fprintf(stderr, "trayfall: --backend takes an address like https://host:4523, not '%s'\n", v);
                return false;
            }
            // Plain http is accepted for a loopback address, where the traffic does not leave the
            // machine.
            if (!endpoint->Https && !Quillmark::HttpTools::IsLoopbackUrl(v)) {
                std::fprintf(stderr, "trayfall: --backend %s: plain http reaches only this machine; use https://\n", v);
                return false;
            }
            o.backend = v;
        } else if (a == "--frames") {
            if (!count("--frames", o.frames)) return false;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--after") {
            const char* v = value("--after");
            if (!v) return false;
            char* end = nullptr;
            // Fractions such as 1.5 are fine. The end pointer catches trailing letters and empty
            // text in the same way as for whole numbers.
            o.afterSeconds = std::strtod(v, &end);
            if (*end || end == v || o.afterSeconds < 0) {
                std::fprintf(stderr, "trayfall: --after takes seconds, not '%s'\n", v);
                return false;
            }
        } else if (a == "--after-frames") {
            if (!count("--after-frames", o.afterFrames)) return false;
#ifdef TRAYFALL_DEV
        } else if (a == "--level-server") {
            const char* v = value("--level-server");
            if (!v) return false;
            // This branch and the next exist in developer builds; elsewhere the same options end
            // in the "unknown option" branch.
            if (!game::OnlineLevelClient::IsAllowedAddress(v)) {
                std::fprintf(stderr, "trayfall: --level-server %s: use https://, or http:// on this machine only\n", v);
                return false;
            }
            o.levelServer = v;
        } else if (a == "--check-levels") {
            o.checkLevels = true;
#endif
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            // Leaves from inside the parser with status 0; nothing has been opened yet that would
            // need closing.
            std::exit(0);
        } else {
            std::fprintf(stderr, "trayfall: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    // Done after the loop because the options may come in any order. Zero counts as given, so
    // --after 0 needs --screenshot too.
    if ((o.afterSeconds >= 0 || o.afterFrames >= 0) && !o.screenshot) {
        std::fprintf(stderr, "trayfall: --after and --after-frames go with --screenshot FILE\n");
        return false;
    }
    if (o.screenshot && o.headless) {
        // Headless nothing is drawn: a picture would be blank.
        std::fprintf(stderr, "trayfall: --screenshot needs the window, not --headless "
                             "(on a machine without a display: xvfb-run -a trayfall --screenshot FILE)\n");
        return false;
    }
    return true;
}

// A variable that is set but empty counts as missing. Either the X11 or the Wayland one is enough.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

// Brings things up in a fixed order: data folder, application, window and sound, engine systems,
// then the game; after the loop the game closes before the application. Exit status: 0 for a
// normal end, 2 for a bad command line, 3 for no display or window, 4 when a requested screenshot
// was not written.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;

    // Tested ahead of opening the data folder and the window, so the user gets advice instead of a
    // window error.
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "trayfall: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it on a desktop, or run it without a window: trayfall --headless\n");
        return 3;
    }

    // Declared before the application and so destroyed after it; the boot receives references to
    // both.
    engine::DataFolder data(engine::DataFolder::Resolve(options.dataDir));
    engine::Log::Info("trayfall: data folder " + data.Root().string());

    engine::Application app;
    engine::Application::InstallSignalHandlers();
    // Stays null in a headless run.
    engine::SdlWindow* window = nullptr;
    if (!options.headless) {
        std::string error;
        window = engine::SdlWindow::Open(app, engine::SdlWindow::Options{}, error);
        if (!window) {
            std::fprintf(stderr, "trayfall: could not open a window: %s\nRun it without one: trayfall --headless\n",
                         error.c_str());
            return 3;
        }
        // Saves the player's data before asking the loop to stop. The handler holds the
        // application by reference, which works because both belong to this function's run.
        window->SetCloseHandler([&] {
            game::LocalStore::SaveNow();
            app.Quit();
        });
        // Set only along with a window; a headless run gets no sound backend here.
        engine::AudioSystem::Get()->SetBackend(engine::MixerAudioBackend::Open());
    }
    // After the window, so the events it feeds reach input in the same frame.
    engine::Input::Instance();
    // The returned values are not used: these calls matter for their place in the order.
    engine::UISystem::Instance();
    engine::RenderSystem::Get();

    // Remains null unless a screenshot was asked for, and the check at the end relies on that. The
    // trigger's condition holds once the game has left its Init state and is not switching states,
    // so the wait does not count the loading time. Without --after-frames it is given 3 frames.
    ScreenshotTrigger* screenshot = nullptr;
    if (options.screenshot)
        screenshot = app.AddSystem<ScreenshotTrigger>(
            app, *options.screenshot, options.afterSeconds, options.afterFrames >= 0 ? options.afterFrames : 3,
            [] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); });

    // The player's store opens on the launcher's first frame; the boot then enters the first state.
    if (options.gameLog) game::GameLog::SetEnabled(true);
    // The game's log is switched on above this call, so lines written during the boot are not
    // lost.
    game::Boot(app, data, options.headless, options.backend);
#ifdef TRAYFALL_DEV
    game::OnlineLevelClient::SetServer(options.levelServer);
    if (options.checkLevels)
        game::GlobalCoroutineHost::GetInstance()->StartCoroutine([]() -> engine::Coroutine {
            // The levels are checked after the game has left Init. The enclosing lambda is a
            // temporary that is gone when this statement ends, while its coroutine runs on;
            // captured variables would go with it, so it captures nothing and fetches what it
            // needs through static calls.
            co_await engine::WaitUntil([] { return game::GameFlow::CurrentState() != game::GameState::Init; });
            engine::AssetManager* assets = engine::AssetManager::Instance();
            if (assets) co_await game::LevelIconChecker::Run(assets->Root() / "Levels");
        }());
#endif
    engine::Log::Info(options.headless ? "trayfall: running headless" : "trayfall: running in a window");

    // Paced like the window in both cases: --frames N is N frames of real time, whatever the machine.
    app.Run(options.frames);
    // The loop has ended by a quit or by reaching --frames. The game is shut down first, while the
    // application is still up.
    game::Shutdown();
    app.Shutdown();
    engine::Log::Info("trayfall: quit");
    // A run limited by --frames, or closed early, can end before the picture is due, so success is
    // judged here by whether it was written. The trigger is read after app.Shutdown(), so it has
    // to stay alive until then.
    if (screenshot && !screenshot->Written()) {
        std::fprintf(stderr, "trayfall: no screenshot was written to %s\n", options.screenshot->c_str());
        return 4;
    }
    return 0;
}

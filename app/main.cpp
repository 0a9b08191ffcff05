// The desktop game: a window by default, or headless with --headless.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/DesktopWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    int frames = -1;  // headless: stop after this many frames (-1: run until interrupted)
};

void PrintUsage() {
    std::puts("usage: trayfall [--headless] [--data DIR] [--frames N]\n"
              "  --headless   run without a window\n"
              "  --data DIR   keep the player's data in DIR (default: $XDG_DATA_HOME/trayfall)\n"
              "  --frames N   quit after N frames");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "trayfall: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*end || n < 0) {
                std::fprintf(stderr, "trayfall: --frames takes a whole number, not '%s'\n", v);
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "trayfall: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;

    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "trayfall: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it on a desktop, or run it without a window: trayfall --headless\n");
        return 3;
    }

    engine::DataFolder data(engine::DataFolder::Resolve(options.dataDir));
    engine::PrefsStore prefs(data);
    engine::Log::Info("trayfall: data folder " + data.Root().string());

    engine::Application app;
    engine::Application::InstallSignalHandlers();
    if (!options.headless) {
        std::string error;
        if (!DesktopWindow::Open(app, 540, 960, error)) {
            std::fprintf(stderr, "trayfall: could not open a window: %s\nRun it without one: trayfall --headless\n",
                         error.c_str());
            return 3;
        }
    }

    app.Scenes().RegisterScene("Launch", [](engine::Scene&) {});
    app.Scenes().LoadScene("Launch");
    engine::Log::Info(options.headless ? "trayfall: running headless" : "trayfall: running in a window");

    if (options.frames >= 0) {
        for (int i = 0; i < options.frames && !app.QuitRequested(); ++i) app.Step(1.0f / 60.0f);
    } else {
        app.Run();
    }
    app.Shutdown();
    prefs.Save();
    engine::Log::Info("trayfall: quit");
    return 0;
}

// trayfall_window_shots: pictures every window of the window table over a level in play, on a
// private X server, at the size asked for (540 x 960 unless given as "WIDTHxHEIGHT"), into the
// folder given (or "window-shots" in the working folder): "<window>.png" each, and "problems.txt"
// with what the window-shot checks found (empty labels, buttons off the screen or overlapping,
// titles without text, labels outside their rectangles or of low contrast, buttons that say nothing,
// log lines about missing art), and one contact sheet per window layer under "contact-sheets/".
// "--shard K/N" pictures only every N-th window of the table from the K-th on (K from 0), so a test
// run can split the tour over several processes. In place of the windows, "--home" pictures every
// tab of the main window, "--level N" the screens of level N (the level start window, the level in
// play) and "--standing" the windows that show a team, a race's group, a graduate result and a
// coin grant, opened with that standing (ScreenTours.h); their contact sheets are named after the
// tour. Ends with 2 when any check found a problem, and with 77 (a skipped test) when no X server
// can be started.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/ScreenTours.h"
#include "tests/e2e/WindowShots.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/e2e/XvfbDisplay.h"
#include "tests/testkit/TempDir.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    int width = 540, height = 960;
    int shard = 0, shards = 1;
    enum class Tour { Windows, Home, Level, Standing } tour = Tour::Windows;
    int tourLevel = 0;
    std::filesystem::path folder = "window-shots";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shard" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 || shard >= shards) {
                std::fprintf(stderr, "--shard wants K/N with 0 <= K < N, not '%s'\n", argv[i]);
                return 1;
            }
            continue;
        }
        if (arg == "--home" || arg == "--standing") {
            tour = arg == "--home" ? Tour::Home : Tour::Standing;
            continue;
        }
        if (arg == "--level" && i + 1 < argc) {
            tourLevel = std::atoi(argv[++i]);
            if (tourLevel < 1) {
                std::fprintf(stderr, "--level wants a level number, not '%s'\n", argv[i]);
                return 1;
            }
            tour = Tour::Level;
            continue;
        }
        if (std::sscanf(arg.c_str(), "%dx%d", &width, &height) == 2) continue;
        folder = arg;
    }
    setenv("TRAYFALL_SOURCE_DIR", TRAYFALL_SOURCE_TREE, 0);
    e2e::XvfbDisplay display;
    if (!display.Available()) {
        std::fprintf(stderr, "no display: %s\n", display.Reason().c_str());
        return 77;
    }
    setenv("DISPLAY", display.Display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    testkit::TempDir data;
    std::filesystem::create_directories(folder);
    std::ofstream report(folder / "problems.txt");
    int shots = 0, problems = 0;
    std::map<std::string, std::vector<e2e::WindowShot>> groups;
    const auto keep = [&](e2e::WindowShot shot) {
        shots += shot.Opened ? 1 : 0;
        for (const auto* list : {&shot.Problems, &shot.Findings})
            for (const std::string& problem : *list) {
                report << shot.Name << ": " << problem << std::endl;
                ++problems;
            }
        report.flush();
        const std::string group = shot.Group.empty() ? e2e::ShotGroup(shot.Id) : shot.Group;
        groups[group].push_back(std::move(shot));
    };
    if (tour != Tour::Windows) {
        std::vector<e2e::WindowShot> toured = tour == Tour::Home    ? e2e::TourHomeTabs(data.Path(), width, height, folder)
                                              : tour == Tour::Level ? e2e::TourLevel(data.Path(), width, height, tourLevel, folder)
                                                                    : e2e::TourStanding(data.Path(), width, height, folder);
        for (e2e::WindowShot& shot : toured) keep(std::move(shot));
    } else {
        constexpr int level = 10;  // a level without a tutorial
        e2e::HeadlessGame::StoreLevel(data.Path(), level);
        e2e::WindowedGame game(data.Path(), width, height);
        if (!game.Window()) {
            std::fprintf(stderr, "no window: %s\n", game.Error().c_str());
            return 1;
        }
        if (!game.Boot() || !game.StartStoredLevel() || !game.WaitForPlay()) {
            std::fprintf(stderr, "the level did not start\n");
            return 1;
        }
        const std::vector<game::UIId> windows = e2e::ShotWindows();
        for (std::size_t n = static_cast<std::size_t>(shard); n < windows.size(); n += static_cast<std::size_t>(shards))
            keep(e2e::ShootWindow(game, windows[n], folder));
    }
    // One contact sheet per group of windows, pictures with problems framed in red.
    for (const auto& [group, pictured] : groups)
        e2e::WriteContactSheet(pictured, folder / "contact-sheets" / (group + ".png"));
    std::printf("%d windows and screens pictured in %s, %d problems (problems.txt), contact sheets in %s\n", shots,
                folder.string().c_str(), problems, (folder / "contact-sheets").string().c_str());
    std::fflush(stdout);
    if (problems > 0) {
        std::ifstream written(folder / "problems.txt");
        for (std::string line; std::getline(written, line);) std::printf("  %s\n", line.c_str());
    }
    return problems == 0 ? 0 : 2;
}

// Starts the built game in a window on a private X server (Mesa's software GL), lets it write a
// screenshot, and checks the picture: level 1 for a fresh player once the loading cover is gone.
// (The loading panel itself is checked in-process, on a stepped clock: WindowLevel_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <set>
#include <string>
#include <sys/wait.h>

#include <stb/stb_image.h>

#include "engine/core/Math.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "game/boot/Boot.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/testkit/LogComplaints.h"
#include "tests/testkit/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixel `x` from the left, `y` from the top.
    engine::Color At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

std::optional<Picture> Load(const std::filesystem::path& path) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return std::nullopt;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

using e2e::ColorDistance;

// The program under test: TRAYFALL_SMOKE_APP when set (the test command points it at the player's
// build), else this build's own.
std::string Program() {
    const char* smoke = std::getenv("TRAYFALL_SMOKE_APP");
    return smoke && *smoke ? smoke : TRAYFALL_APP_PATH;
}

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Available()) GTEST_SKIP() << display.Reason();
    }

    RunResult Run(const std::string& args) {
        // Mesa and SDL keep allocations until exit that LeakSanitizer would report as leaks of the
        // game; the game's own leaks are covered by its headless runs, so leak checks are off here.
        std::string command = "env DISPLAY=" + display.Display() +
                              " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              Program() + " --data " + data.Path().string() + " " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(command.c_str(), "r");
        if (!p) return r;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    e2e::XvfbDisplay display;
    testkit::TempDir data;
    testkit::TempDir out;
};

int CountPixels(const Picture& p, int x0, int y0, int x1, int y1, const std::function<bool(engine::Color)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
    return n;
}

// A new install's first sight once the cover is gone: the privacy-policy window's panel across the
// middle of the screen, over level 1, which its backdrop dims.
TEST_F(WindowSmokeTest, ANewInstallIsAskedForConsentOverLevelOne) {
    const std::filesystem::path shot = out / "consent.png";
    RunResult r = Run("--screenshot " + shot.string() + " --after 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(testkit::LogComplaints(r.output), "") << "a clean start logs no warning or error";
    std::optional<Picture> picture = Load(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot << "\n" << r.output;
    const Picture& p = *picture;
    // The window's panel, its own dark blue, around the text box and the accept button; the level
    // alone shows nothing of it between its top and bottom bars.
    auto panel = [](engine::Color c) { return ColorDistance(c, engine::Color{0.16f, 0.22f, 0.38f, 1}) < 0.06f; };
    const int top = p.height / 5, bottom = p.height * 4 / 5;
    EXPECT_GT(CountPixels(p, 0, top, p.width, bottom, panel), p.width * (bottom - top) / 5) << "no consent panel";
    // Above and below the panel the level's bars and board, bright blue and pale without the
    // window, show only darkened through the backdrop.
    auto lit = [](engine::Color c) { return std::max({c.r, c.g, c.b}) > 0.3f; };
    const int band = p.height / 8;
    EXPECT_EQ(CountPixels(p, 0, 0, p.width, band, lit) + CountPixels(p, 0, p.height - band, p.width, p.height, lit), 0)
        << "the level behind the window is not dimmed";
}

// A second after the cover is gone (the seconds count from its end) a fresh player who accepted
// the privacy policy is in level 1: the level scene's camera clears behind the board, the level's
// items stand on it (their pictures turned to the camera), and its tutorial points at the target
// (red apples).
TEST_F(WindowSmokeTest, FreshPlayerSeesLevelOneOnceTheCoverIsGone) {
    {
        engine::PrefsStore prefs{engine::DataFolder(data.Path())};
        prefs.SetInt("AcceptPrivacyPolocy", 1);
        ASSERT_TRUE(prefs.Save());
    }
    const std::filesystem::path shot = out / "level.png";
    RunResult r = Run("--screenshot " + shot.string() + " --after 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(testkit::LogComplaints(r.output), "") << "a clean start logs no warning or error";
    std::optional<Picture> picture = Load(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot << "\n" << r.output;
    const Picture& p = *picture;

    std::set<uint32_t> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the picture is (nearly) blank";

    // The left edge of the board, between the item columns, shows the floor: its pale blue check,
    // lit (brighter than the camera's clear colour, and of the same blue cast).
    for (int y : {p.height * 2 / 5, p.height / 2, p.height * 3 / 5}) {
        const engine::Color c = p.At(6, y);
        EXPECT_TRUE(c.b > 0.9f && c.b >= c.g && c.g >= c.r && c.r > 0.6f && c.r > game::GameSceneBackground.r)
            << "board floor at (6, " << y << ") is " << c.r << " " << c.g << " " << c.b;
    }
    auto red = [](engine::Color c) { return c.r > 0.55f && c.g < 0.3f && c.b < 0.35f; };
    // The cups and bananas are their pictures: a pale, cyan-white glass and yellow fruit.
    auto glass = [](engine::Color c) { return c.r > 0.8f && c.r < 0.95f && c.g > 0.97f && c.b > 0.97f; };
    auto yellow = [](engine::Color c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.4f; };
    // Level 1 opens its tutorial at once: the description box (the template's cream panel) lies
    // over the first row, where the apples to tap stand.
    auto panel = [](engine::Color c) { return c.r > 0.9f && c.g > 0.88f && c.b > 0.82f && c.b < 0.95f; };
    EXPECT_GT(CountPixels(p, 0, 0, p.width, p.height / 2, panel), 3000) << "no tutorial box over the board";
    EXPECT_GT(CountPixels(p, 0, 0, p.width, p.height, red), 0) << "no red apples on the board";
    // The goal, red apples, is drawn by its picture under the top bar, left of the board's items.
    EXPECT_GT(CountPixels(p, 0, p.height / 10, p.width / 6, p.height / 5, red), 600) << "no goal icon";
    EXPECT_GT(CountPixels(p, 0, p.height / 5, p.width, p.height * 4 / 5, glass), 2000) << "no cups on the board";
    EXPECT_GT(CountPixels(p, 0, p.height / 5, p.width, p.height * 4 / 5, yellow), 700) << "no bananas on the board";

    // The tray lies across the strip just above the prop bar: its tiles, not the board's floor.
    const int top = p.height * 77 / 100, bottom = p.height * 84 / 100;
    const engine::Color floor = p.At(p.width / 2, p.height * 70 / 100);
    auto notFloor = [floor](engine::Color c) { return ColorDistance(c, floor) > 0.15f; };
    EXPECT_GT(CountPixels(p, 0, top, p.width, bottom, notFloor), p.width * (bottom - top) / 3) << "no tray";
}

TEST_F(WindowSmokeTest, ScreenshotAfterSecondsWaitsThenQuits) {
    std::filesystem::path shot = out / "later.png";
    auto start = std::chrono::steady_clock::now();
    RunResult r = Run("--screenshot " + shot.string() + " --after 0.5");
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << r.output;
    EXPECT_GE(elapsed, 0.5);
    EXPECT_NE(r.output.find("trayfall: quit"), std::string::npos) << r.output;
}

TEST_F(WindowSmokeTest, UnwritableScreenshotFailsWithTheReason) {
    RunResult r = Run("--screenshot " + (out / "missing" / "dir" / "x.png").string() + " --after-frames 1");
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_NE(r.output.find("no screenshot was written"), std::string::npos) << r.output;
}

}  // namespace

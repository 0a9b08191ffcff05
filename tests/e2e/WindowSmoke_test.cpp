// Starts the built game in a window on a private X server (Mesa's software GL), lets it write a
// screenshot, and checks the picture: not blank, and the launch scene's elements where its layout
// puts them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

#include <stb/stb_image.h>

#include "app/PlaceholderScene.h"
#include "engine/gl/PlaceholderArt.h"
#include "tests/e2e/XvfbDisplay.h"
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

float Distance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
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
                              TRAYFALL_APP_PATH + " --data " + data.Path().string() + " " + args + " 2>&1";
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

TEST_F(WindowSmokeTest, ScreenshotShowsTheLaunchSceneWhereItsLayoutPutsIt) {
    std::filesystem::path shot = out / "launch.png";
    RunResult r = Run("--screenshot " + shot.string() + " --after-frames 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::optional<Picture> picture = Load(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot << "\n" << r.output;
    ASSERT_EQ(picture->width, 540);
    ASSERT_EQ(picture->height, 960);
    const Picture& p = *picture;

    std::set<uint32_t> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the picture is (nearly) blank";

    // The UI is laid out on 1080 x 1920 and drawn at half that size.
    const float scale = 0.5f;
    const int barBottom = static_cast<int>(placeholder::TopBarHeight * scale);
    struct Sample {
        const char* what;
        int x, y;  // from the top-left
        engine::Color expected;
        float tolerance;
    };
    const int buttonCentreY =
        p.height - static_cast<int>((placeholder::PlayButtonBottom + placeholder::PlayButtonSize.y * 0.85f) * scale);
    const Sample samples[] = {
        {"top bar, left end", 8, 8, placeholder::TopBarColor, 0.02f},
        {"top bar, right end", p.width - 8, barBottom - 6, placeholder::TopBarColor, 0.02f},
        {"sky just below the bar", 10, barBottom + 30, placeholder::SkyColor, 0.02f},
        {"play button (its placeholder's colour)", p.width / 2, buttonCentreY,
         engine::PlaceholderArt::ColorFor(placeholder::PlayButtonSprite), 0.03f},
    };
    for (const Sample& s : samples) {
        engine::Color c = p.At(s.x, s.y);
        EXPECT_LE(Distance(c, s.expected), s.tolerance)
            << s.what << " at (" << s.x << ", " << s.y << ") is " << c.r << " " << c.g << " " << c.b;
    }

    auto count = [&](int x0, int y0, int x1, int y1, auto&& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
        return n;
    };
    // The title: white text centred on the bar.
    EXPECT_GT(count(p.width / 4, 0, p.width * 3 / 4, barBottom,
                    [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }),
              150)
        << "no title on the top bar";
    // The play button's label: ink unlike the button around the middle of it.
    engine::Color button = engine::PlaceholderArt::ColorFor(placeholder::PlayButtonSprite);
    int buttonTop =
        p.height - static_cast<int>((placeholder::PlayButtonBottom + placeholder::PlayButtonSize.y) * scale);
    int buttonBottom = p.height - static_cast<int>(placeholder::PlayButtonBottom * scale);
    EXPECT_GT(count(p.width / 2 - 60, buttonTop, p.width / 2 + 60, buttonBottom,
                    [&](engine::Color c) { return Distance(c, button) > 0.3f; }),
              80)
        << "the button's placeholder has no label";
    // The 3D view: the floor below the horizon, warm sand under the light.
    engine::Color floor = p.At(30, p.height * 62 / 100);
    EXPECT_GT(floor.r, floor.b + 0.1f) << "floor is " << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_GT(Distance(floor, placeholder::SkyColor), 0.1f);
    // The red box left of the centre.
    EXPECT_GT(count(0, p.height / 3, p.width / 2, p.height * 2 / 3,
                    [](engine::Color c) { return c.r > 0.55f && c.g < 0.3f && c.b < 0.3f; }),
              2000)
        << "no red box in the left half";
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

// The level's windows over a level in play, in a real window at a phone's three shapes (540 x 960,
// a tall 1080 x 2340 and a short 720 x 1280), opened one by one with neutral arguments by the
// window-shot tool (WindowShots.h): each must show no empty label, no button off the screen or over
// another, and a title with text in it. The pictures are written under the build folder
// ("shots/screens/<size>/<window>.png") for a person to look at; the tool itself
// (trayfall_window_shots) pictures every window of the table the same way.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>
#include <string>

#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowShots.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::UIId;

constexpr int LevelWithoutTutorial = 10;

// The windows a level opens over its board.
const std::set<UIId>& LevelWindows() {
    static const std::set<UIId> ids = {UIId::Level,       UIId::Pause,       UIId::QuitLevel,   UIId::Victory,
                                       UIId::Fail,        UIId::TimeUp,      UIId::SlotFull,    UIId::UnlockProp,
                                       UIId::GameClaimProp, UIId::PropAd,    UIId::GuideEntity, UIId::GuideGoal,
                                       UIId::GuideProp,   UIId::GuidePreProp};
    return ids;
}

struct Screen {
    int Width, Height;
};

class WindowScreensTest : public GlWindowFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_P(WindowScreensTest, TheLevelsWindowsAreWholeAndOnTheScreen) {
    const Screen screen = GetParam();
    const int width = screen.Width, height = screen.Height;
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), LevelWithoutTutorial);
    WindowedGame game(data.Path(), width, height);
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, LevelWithoutTutorial));

    const std::filesystem::path folder =
        std::filesystem::path(TRAYFALL_SHOTS_DIR) / "screens" / (std::to_string(width) + "x" + std::to_string(height));
    std::filesystem::create_directories(folder);
    for (UIId id : LevelWindows()) {
        const WindowShot shot = ShootWindow(game, id, folder);
        EXPECT_TRUE(shot.Opened) << shot.Name << " did not open";
        for (const std::string& problem : shot.Problems) ADD_FAILURE() << shot.Name << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScreensTest,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 2340}, Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace e2e

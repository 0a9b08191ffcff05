// The home tab's template drawn in a real window: a test scene with a portrait canvas (the game's
// 720-wide reference) holding UI_MAIN_HOME_RECT, two entries shown, one capture. The picture is
// kept in the build folder (screenshots/home_tab.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ui/GameWindows.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "tests/e2e/GlWindowFixture.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using e2e::ColorDistance;
using e2e::Describe;

class HomeTabWindowTest : public e2e::GlWindowFixture {
protected:
    void SetUp() override {
        GlWindowFixture::SetUp();
        if (!Ready()) return;
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(std::getenv("TRAYFALL_SOURCE_DIR")) /
                                                            "assets/ui");
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("home_canvas");
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1440});
        scaler->SetMatchWidthOrHeight(0);
        go->AddComponent<engine::Canvas>();
        home = game::WidgetFactory::Make<game::MainHomeRectViewRefs>(game::PrefabName::UI_MAIN_HOME_RECT, go->transform());
        ASSERT_NE(home, nullptr);
    }

    // The share of the rect's pixels within 0.05 of the colour.
    static float Share(const engine::Image2D& shot, engine::Rect r, engine::Color colour) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                ++all;
                hits += ColorDistance(shot.GetPixel(x, y), colour) <= 0.05f ? 1 : 0;
            }
        return all ? static_cast<float>(hits) / all : 0;
    }

    game::MainHomeRectViewRefs* home = nullptr;
};

TEST_F(HomeTabWindowTest, ThePlayAreaAndTheEntryColumnsDraw) {
    if (!Ready()) return;
    home->GetSignRect()->gameObject()->SetActive(true);
    home->GetNoAdsRect()->gameObject()->SetActive(true);
    home->GetSeasonRect()->gameObject()->SetActive(true);
    engine::Image2D shot = Capture();
    shot = Capture();  // the columns lay their entries out in the first frame
    const std::filesystem::path folder = std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.WritePng(folder / "home_tab.png"));

    const engine::Color page = home->GetHomeBgRect()->GetComponent<engine::Image>()->GetColor();
    const engine::Rect play = home->GetPlayBtn()->rectTransform()->ScreenRect();
    EXPECT_GT(play.width, 250);
    EXPECT_LT(play.y + play.height, 960 / 2) << "the play button stands in the lower half";
    EXPECT_LT(Share(shot, play, page), 0.2f) << "the play button is not drawn";

    // The shown entries stack from the top of their column, each in its own colour.
    struct Entry {
        engine::RectTransform* rect;
        bool left;
    };
    for (const Entry& e : {Entry{home->GetSignRect(), true}, Entry{home->GetNoAdsRect(), false},
                           Entry{home->GetSeasonRect(), false}}) {
        const engine::Rect r = e.rect->ScreenRect();
        EXPECT_EQ(r.x < 540 / 2, e.left) << e.rect->gameObject()->Name();
        auto* bg = engine::FindNode(e.rect->gameObject(), "bg")->GetComponent<engine::Image>();
        // The entry's lower strip (under its icon's label) is the dark description bar; above it
        // the background's own colour shows beside the icon.
        const engine::Rect upper{r.x, r.y + r.height * 0.75f, r.width * 0.15f, r.height * 0.2f};
        EXPECT_GT(Share(shot, upper, bg->GetColor()), 0.8f)
            << e.rect->gameObject()->Name() << " at " << r.x << ", " << r.y << ": " << Describe(shot.GetPixel(static_cast<int>(upper.x + 3), static_cast<int>(upper.y + 3)));
    }
    const engine::Rect column = home->GetHomeRightRect()->ScreenRect();
    EXPECT_NEAR(home->GetNoAdsRect()->ScreenRect().y + home->GetNoAdsRect()->ScreenRect().height,
                column.y + column.height, 2)
        << "the first shown entry sits at the column's top";
    EXPECT_LT(home->GetSeasonRect()->ScreenRect().y, home->GetNoAdsRect()->ScreenRect().y);
}

}  // namespace

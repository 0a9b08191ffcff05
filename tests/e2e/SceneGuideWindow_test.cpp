// The scene-build guide in a real window over the booted home screen: its pointer is a picture of
// a hand (no plain white box) and its bubble holds its whole text. The pictures are kept in the
// build folder (screenshots/scene-guide.png, and scene-guide-without-text.png for the bubble alone).
#include <gtest/gtest.h>

#include <string>

#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/ui/UIId.h"
#include "game/ui/widgets/GuideArrow.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/level/GuideWindowView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace e2e {
namespace {

class SceneGuideWindowTest : public HomeWindowFixture {};

// The shares of the rect's pixels that are near white, and that are the hand's yellow.
struct Look {
    float white = 0, yellow = 0;
};
Look LookIn(const engine::Image2D& shot, engine::Rect r) {
    int white = 0, yellow = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            ++all;
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f ? 1 : 0;
            yellow += c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.45f ? 1 : 0;
        }
    return all ? Look{static_cast<float>(white) / all, static_cast<float>(yellow) / all} : Look{};
}

// The text's pixels (where the bubble drawn with its text differs from it drawn without) in the
// bubble's rect, and how many of them lie outside the bubble's white on their row (beyond its first
// and last white pixels, less the rim).
struct Ink {
    int inside = 0, outside = 0;
};
Ink InkIn(const engine::Image2D& with, const engine::Image2D& without, engine::Rect r) {
    auto white = [](engine::Color c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; };
    Ink found;
    const int left = static_cast<int>(r.x), right = static_cast<int>(r.XMax());
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
        int first = -1, last = -1;
        for (int x = left; x < right; ++x)
            if (white(without.GetPixel(x, y))) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;  // a row below or above the bubble
        for (int x = left; x < right; ++x) {
            if (ColorDistance(with.GetPixel(x, y), without.GetPixel(x, y)) < 0.1f) continue;
            if (x > first + 3 && x < last - 3) ++found.inside;
            else ++found.outside;
        }
    }
    return found;
}

TEST_F(SceneGuideWindowTest, TheGuidesHandIsAPictureAndItsBubbleHoldsItsText) {
    ASSERT_TRUE(Ready());
    game::LocalStore::SetInt(game::PrefKey::GuideSceneNum, 0);
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    home->TryStartSceneGuide();
    game::UIMgr& windows = game::UIMgr::GetInstance();
    ASSERT_TRUE(Wait([&] {
        const game::UICtrlBase* ctrl = windows.GetCtrl(game::UIId::Guide);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }, 10));
    game->App().StepSeconds(0.6);
    auto* guide = windows.GetView<game::GuideWindowView>(game::UIId::Guide);
    ASSERT_NE(guide, nullptr);
    const engine::Image2D shot = Shot("scene-guide");

    ASSERT_NE(guide->Arrow(), nullptr);
    const engine::Rect hand = guide->Arrow()->GetArrowRect()->ScreenRect();
    const Look look = LookIn(shot, hand);
    EXPECT_LT(look.white, 0.2f) << "the hand is a white box";
    EXPECT_GT(look.yellow, 0.1f) << "the hand's picture does not show";

    ASSERT_NE(guide->TextBox(), nullptr);
    const engine::Rect bubble = guide->TextBox()->GetContentRect()->ScreenRect();
    engine::GameObject* label = guide->TextBox()->GetShowTmpu()->gameObject();
    label->SetActive(false);
    const engine::Image2D bare = Shot("scene-guide-without-text");
    label->SetActive(true);
    const Ink ink = InkIn(shot, bare, bubble);
    EXPECT_GT(ink.inside, 200) << "the bubble shows no text";
    EXPECT_LE(ink.outside, ink.inside / 100) << "the text runs past the bubble";
}

}  // namespace
}  // namespace e2e

// The scene-build guide in a real window over the booted home screen: its pointer is a picture of
// a hand (no plain white box) and its bubble holds its whole text; in the build window, the
// prize's bubble stays on the screen with its amounts readable. The pictures are kept in the
// build folder (screenshots/scene-build-prize-bubble.png, scene-guide.png, and scene-guide-without-text.png for the bubble alone).
#include <gtest/gtest.h>

#include <string>

#include "game/core/UIId.h"
#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/ui/widgets/GuideArrow.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/views/home/BubbleWindowViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainHomeRectViewRefs.h"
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

// The build window's prize box: a tap opens the prize's bubble, wholly on the screen, its amount
// readable (dark on the bubble's cream, not white).
TEST_F(SceneGuideWindowTest, ThePrizeBubbleStaysOnTheScreenWithItsAmountReadable) {
    ASSERT_TRUE(Ready());
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ClickAt(home->GetSceneBuildBtn()->rectTransform()->ScreenCenter());
    game::UIMgr& windows = game::UIMgr::GetInstance();
    auto ready = [&](game::UIId id) {
        const game::UICtrlBase* ctrl = windows.GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    ASSERT_TRUE(Wait([&] { return ready(game::UIId::SceneBuild_Talk); })) << "the living room's opening story";
    game->StepUntil([] { return false; }, 1.0, 0);
    auto* talk = windows.GetView<game::SceneBuildTalkView>(game::UIId::SceneBuild_Talk);
    ClickAt(talk->GetSkipTmpu()->rectTransform()->ScreenCenter());
    ASSERT_TRUE(Wait([&] { return ready(game::UIId::SceneBuild); }, 4));
    game->StepUntil([] { return false; }, 0.4, 0);
    auto* build = windows.GetView<game::SceneBuildView>(game::UIId::SceneBuild);
    ASSERT_NE(build, nullptr);
    ClickAt(engine::RectTransform::Of(build->GetBoxGo()->transform())->ScreenCenter());
    ASSERT_TRUE(Wait([&] { return ready(game::UIId::ShowBubble); }, 3));
    game->StepUntil([] { return false; }, 0.5, 0);
    const engine::Image2D shot = Shot("scene-build-prize-bubble");
    auto* bubble = windows.GetView<game::ShowBubbleWindowView>(game::UIId::ShowBubble);
    ASSERT_NE(bubble, nullptr);
    const engine::Rect box = bubble->GetBubbleRect()->ScreenRect();
    EXPECT_GE(box.XMin(), 0.0f);
    EXPECT_LE(box.XMax(), static_cast<float>(shot.Width()));
    EXPECT_GE(box.YMin(), 0.0f);
    EXPECT_LE(box.YMax(), static_cast<float>(shot.Height()));
    // Each shown amount: dark ink in its label, none of it white.
    int amounts = 0;
    for (const auto& entry : bubble->Tiles()) {
        game::PropQuadWidget* tile = entry.Get();
        if (!tile || !tile->gameObject()->ActiveInHierarchy()) continue;
        for (engine::RichText* label : {tile->GetCountTmpu(), tile->GetCoinTmpu()}) {
            if (!label || !label->gameObject()->ActiveInHierarchy() || label->GetText().empty()) continue;
            SCOPED_TRACE(label->GetText());
            const engine::Rect r = label->rectTransform()->ScreenRect();
            const int dark = CountPixels(shot, r, [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.55f; });
            const int white = CountPixels(shot, r, [](engine::Color c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; });
            EXPECT_GT(dark, 10) << "the amount does not read on the cream";
            EXPECT_LT(white, dark / 4) << "the amount is drawn white";
            ++amounts;
        }
    }
    EXPECT_GT(amounts, 0) << "the prize shows no amount";
}

}  // namespace
}  // namespace e2e

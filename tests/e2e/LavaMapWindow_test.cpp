// The lava map in a real window (Xvfb, skipped without it): a player at level 40 in a joined run
// clicks the home tab's lava entry, is walked through stone 0, stone 4 and the treasure by three
// clicks, and then sees the map with the portraits on the start stone, the counters and the time
// left; a won level's step is drawn, and the third one lands the own portrait on the new stone.
// The pictures are kept in the build folder (screenshots/lava_map_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/CoroutineRunner.h"
#include "game/core/GameRandom.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaActivityWindowView.h"
#include "game/meta/LavaMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::UIId;

class LavaMapWindowTest : public e2e::HomeWindowFixture {
protected:
    LavaMapWindowTest() { storedLevel = 40; }
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainHomePage* Home() { return dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)); }
    static engine::Rect RectOf(const engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); }
    static int Ink(const engine::Image2D& shot, const engine::Component* c) {
        return e2e::CountPixels(shot, RectOf(c), [](engine::Color p) { return p.r > 0.9f && p.g > 0.75f; });  // white or gold
    }
};

TEST_F(LavaMapWindowTest, TheLavaEntryOpensTheMapWhoseFirstLookWalksThroughItsStones) {
    if (!Ready()) return;
    game::GameRandom::Seed(82);
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());  // what the start window's join does
    game->App().Step(3);
    ClickAt(RectOf(Home()->GetLavaRect()).Center());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::LavaActivity); }, 4));
    auto* map = Windows().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Mode, game::LavaMapMode::Normal);
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::ShowBubble); }, 3)) << "the guide shows stone 0's hint";
    game->App().StepSeconds(0.4);
    Shot("lava_map_guide");
    for (int tap = 0; tap < 3; ++tap) {
        ClickAt({360, 700});
        game->App().StepSeconds(0.8);
    }
    ASSERT_TRUE(Wait([&] { return !map->IsGuideRunning(); }, 3));
    game::UIMgr::GetInstance().CloseImmediately(UIId::ShowBubble);
    game->App().StepSeconds(1.2);
    engine::Image2D top = Shot("lava_map_top");
    EXPECT_GT(Ink(top, map->GetTittleTmpu()), 50) << "the title is drawn";
    EXPECT_GT(Ink(top, map->GetLevelsCountTmpu()), 20) << "the levels counter is drawn";
    EXPECT_GT(Ink(top, map->GetPlayersCountTmpu()), 20) << "the players counter is drawn";
    EXPECT_GT(Ink(top, map->GetTimeLeftTmpu()), 20) << "the time left is drawn";
    EXPECT_GT(Ink(top, map->GetAwardCountTmpu()), 20) << "the pot is drawn";

    // Back at the start stone, the portraits stand on it inside the view.
    const engine::Vector2 size = engine::RectTransform::Of(map->transform())->GetRect().Size();
    game::Pool<game::CoroutineRunner>::Get()->Run(
        map->ScrollToStone(size.x, size.y, size.x / 1080, map->ContentHeight(), 0, -1), false);
    game->App().Step(3);
    Shot("lava_map_start");
    const engine::Rect view = RectOf(map->GetScrollViewSr());
    for (game::LavaPlayer* p : map->Portraits()) {
        const engine::Vector2 at = RectOf(p).Center();
        EXPECT_TRUE(at.y > view.y && at.y < view.y + view.height);
    }
    ClickAt(ScreenRect(map->GetCloseBtn()).Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::LavaActivity); }, 3));
}

// The step after a won first level as the victory window opens it: pictures mid-jump, mid-drop and
// at the end, when the twelve survivors stand on stone 1 inside the view.
TEST_F(LavaMapWindowTest, AWonLevelsStepIsDrawnFromJumpToDrop) {
    if (!Ready()) return;
    game::GameRandom::Seed(82);
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());
    game::LocalStore::SetBool(game::PrefKey::LavaActivityGuideState, true);
    game::LocalStore::SetInt(game::PrefKey::LavaActivityStage, 1);
    ASSERT_TRUE(Windows().Open(UIId::LavaActivity, {game::LavaActivityMode::Win}));
    auto* map = Windows().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
    ASSERT_NE(map, nullptr);
    game->App().StepSeconds(1.3);
    Shot("lava_map_win_jumps");
    game->App().StepSeconds(2.0);
    Shot("lava_map_win_drops");
    ASSERT_TRUE(Wait([&] { return !map->IsStageSequenceRunning(); }, 10));
    engine::Image2D end = Shot("lava_map_win_end");
    EXPECT_GT(Ink(end, map->GetBgCloseTmpu()), 20) << "tap to continue is drawn";
    const engine::Rect view = RectOf(map->GetScrollViewSr());
    for (game::LavaPlayer* p : map->Survivors()) {
        const engine::Vector2 at = RectOf(p).Center();
        EXPECT_TRUE(at.y > view.y && at.y < view.y + view.height);
    }
}

// The third won level's step as drawn: the player's own portrait (the larger one, with the face
// the player chose) lands on the third stone's stand points among the survivors.
TEST_F(LavaMapWindowTest, TheThirdWinsStepLandsTheOwnPortraitOnTheNewStone) {
    if (!Ready()) return;
    const int chosen = game::HeadIconPool::GetHeadIconCount() - 1;
    game::LocalStore::SetInt(game::PrefKey::PortraitId, chosen);
    game::GameRandom::Seed(82);
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());
    game::LocalStore::SetBool(game::PrefKey::LavaActivityGuideState, true);
    game::LocalStore::SetInt(game::PrefKey::LavaActivityStage, 3);
    game::PlayerData::LavaStageBefore = 2;
    ASSERT_TRUE(Windows().Open(UIId::LavaActivity, {game::LavaActivityMode::Win}));
    auto* map = Windows().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Wait([&] { return !map->IsStageSequenceRunning(); }, 15));
    game->App().StepSeconds(1.5);
    Shot("lava_map_third_win_end");
    game::LavaPlayer* own = nullptr;
    for (game::LavaPlayer* p : map->Portraits())
        if (p && p->gameObject()->ActiveInHierarchy() && p->GetRoot()->LocalScale().x > 1.1f) own = p;
    ASSERT_NE(own, nullptr) << "no own portrait stands on the map";
    EXPECT_NE(std::find(map->Survivors().begin(), map->Survivors().end(), own), map->Survivors().end());
    EXPECT_EQ(own->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(chosen));
    const engine::Rect face = RectOf(own);
    engine::Transform* stands = map->Stone(3)->GetRoot()->Find("stand_pos");
    ASSERT_NE(stands, nullptr);
    bool onStone = false;
    for (int i = 0; i < stands->ChildCount(); ++i) {
        const engine::Rect point = RectOf(stands->GetChild(i));
        onStone = onStone || face.Contains(point.Center());
    }
    EXPECT_TRUE(onStone) << "the own portrait is not on the third stone";
}

}  // namespace

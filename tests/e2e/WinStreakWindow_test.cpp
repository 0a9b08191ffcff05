// The win-streak window in a real window (Xvfb, skipped without it): on Monday 2026-01-12 09:00
// UTC a player at level 38 has just seen the streak start; after two won levels a click on the
// home tab's entry opens the ladder, whose portrait climbs from stage 0 to stage 2 and hands out
// that stage's box. The pictures are kept in the build folder (screenshots/main_win_streak_*.png).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/WinStreakWindows.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

class WinStreakWindowTest : public e2e::HomeWindowFixture {
protected:
    WinStreakWindowTest() {
        storedLevel = 38;
        bootUtc = engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc);
    }
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainHomePage* Home() { return dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)); }
    bool Settled(UIId id) {
        return Wait([&] { return Windows().IsUIOpen(id) && !Windows().GetCtrl(id)->IsBusy; }, 4);
    }
    static engine::Rect RectOf(const engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); }
};

TEST_F(WinStreakWindowTest, TheEntryOpensTheLadderWhosePortraitClimbsToTheBoxStageAndTakesItsAwards) {
    if (!Ready()) return;
    ASSERT_TRUE(game::WinStreakManager::GetInstance().IsActive());
    LocalStore::SetInt(PrefKey::LastWinStreakStage, 0);
    LocalStore::SetInt(PrefKey::WinStreakStage, 2);
    const int boosters = game::PlayerData::GetPropCount(game::PropType::PreProp1);

    ShowEntry(Home()->GetWinStreakRect());
    ClickAt(RectOf(Home()->GetWinStreakRect()).Center());
    ASSERT_TRUE(Settled(UIId::WinStreak));
    auto* view = Windows().GetView<game::WinStreakWindowView>(UIId::WinStreak);
    ASSERT_NE(view, nullptr);
    game::WinStreakLadder* ladder = view->Ladder();
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(ladder->IsMoving()) << "two wins since the last showing: the portrait climbs";
    Shot("win_streak_climb");
    ASSERT_TRUE(Wait([&] { return !ladder->IsMoving(); }, 4));
    ASSERT_TRUE(Settled(UIId::Awards)) << "stage 2's box is handed out";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::PreProp1), boosters + 1);
    Windows().CloseImmediately(UIId::Awards);
    game->App().Step(30);  // the balloons' bob and the box's complete mark

    engine::Image2D shot = Shot("win_streak_ladder");
    game::WinStreakPortraitNode* portrait = ladder->Portrait();
    for (engine::RectTransform* balloon :
         {portrait->GetRedBalloonRect(), portrait->GetPurpleBalloonRect(), portrait->GetYellowBalloonRect()}) {
        EXPECT_GT(e2e::CountPixels(shot, balloon->ScreenRect(), [](engine::Color p) { return p.r + p.g + p.b < 2.6f; }), 20)
            << balloon->gameObject()->Name() << " is not drawn";
    }
    const engine::Rect viewport = RectOf(view->GetWinStreakSr());
    const engine::Vector2 at = portrait->GetRoot()->ScreenCenter();
    EXPECT_TRUE(at.y > viewport.y && at.y < viewport.y + viewport.height) << "the view follows the portrait";
    EXPECT_EQ(ladder->GetCurStageTmpu()->GetText(), "2");
    game::WinStreakBox* box = ladder->Node(2)->Box();
    EXPECT_TRUE(box->GetBoxCompleteGo()->ActiveInHierarchy()) << "the received box shows its mark";
    EXPECT_GT(e2e::CountPixels(shot, RectOf(view->GetTittleTmpu()), [](engine::Color p) { return p.r + p.g + p.b > 2.7f; }), 50)
        << "the title is drawn";

    // The info button opens the rules page, which reveals its texts and closes on a click.
    ClickAt(RectOf(view->GetInfoBtn()).Center());
    ASSERT_TRUE(Settled(UIId::WinStreak_Intro));
    auto* intro = Windows().GetView<game::WinStreakIntroWindowView>(UIId::WinStreak_Intro);
    engine::Image2D rules = Shot("win_streak_rules");
    for (engine::RichText* text : {intro->GetTittleTmpu(), intro->GetIntro1Tmpu(), intro->GetIntro4Tmpu(), intro->GetCloseTmpu()})
        EXPECT_GT(e2e::CountPixels(rules, RectOf(text), [](engine::Color p) { return std::abs(p.r - p.b) > 0.1f || p.r + p.g + p.b > 2.7f || p.r + p.g + p.b < 1.2f; }), 30)
            << text->gameObject()->Name() << " is not drawn";
    ClickAt(RectOf(intro->GetTittleTmpu()).Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::WinStreak_Intro); }, 3));

    // The close button leaves for home.
    ClickAt(RectOf(view->GetCloseBtn()).Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::WinStreak); }, 3));
}

}  // namespace

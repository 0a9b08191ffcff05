// The season window in a real window (Xvfb, skipped without it): a player at level 25 in a running
// season (stage 4 reached, the pass not bought) clicks the home tab's season entry, sees the track
// with its header and claims, then clicks the activate button for the buy-pass window. The
// pictures are kept in the build folder (screenshots/season_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/storage/DataFolder.h"
#include "game/data/LocalStore.h"
#include "game/core/GameUtil.h"
#include "game/events/windows/SeasonPassWindows.h"
#include "game/events/windows/SeasonWindowView.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/testkit/TestApp.h"

namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

class SeasonWindowWindowTest : public e2e::HomeWindowFixture {
protected:
    SeasonWindowWindowTest() {
        storedLevel = 25;
        testkit::TestApp app;
        LocalStore::Init(engine::DataFolder(data.Path()));
        LocalStore::SetInt(PrefKey::SeasonState, 1);
        LocalStore::SetDateTime(PrefKey::SeasonEndTime, engine::DateTime::UtcNow().AddDays(12));
        LocalStore::SetBool(PrefKey::SeasonPopState, true);
        LocalStore::SetBool(PrefKey::SeasonOldUser, true);
        for (PrefKey key : {PrefKey::SeasonStage, PrefKey::SeasonShowStage}) LocalStore::SetInt(key, 4);
        for (PrefKey key : {PrefKey::SeasonCollect, PrefKey::SeasonShowCollect}) LocalStore::SetInt(key, 1);
        // A run of the collect activity already going, so the home does not greet with it.
        LocalStore::SetInt(PrefKey::CollectActivityState, 1);
        LocalStore::SetDateTime(PrefKey::CollectEndTime, engine::DateTime::Now().AddDays(2));
        LocalStore::Save();
        LocalStore::Close();
    }
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainHomePage* Home() { return dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)); }
    bool Settled(UIId id) {
        return Wait([&] { return Windows().IsUIOpen(id) && !Windows().GetCtrl(id)->IsBusy; }, 4);
    }
    // The season window as the home's season entry opens it, settled and done animating; null if not.
    game::SeasonWindowView* OpenSeasonWindow() {
        if (!e2e::HeadlessGame::ScrollEntryIntoView(Home()->GetSeasonRect())) return nullptr;
        game->App().Step(2);
        ClickAt(RectOf(Home()->GetSeasonRect()).Center());
        if (!Settled(UIId::Season)) return nullptr;
        auto* view = Windows().GetView<game::SeasonWindowView>(UIId::Season);
        return view && Wait([&] { return !view->IsAnimating(); }, 5) ? view : nullptr;
    }
    static engine::Rect RectOf(const engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); }
    static int Ink(const engine::Image2D& shot, const engine::Component* c) {
        return e2e::CountPixels(shot, RectOf(c), [](engine::Color p) { return p.r + p.g + p.b > 2.7f; });
    }
};

TEST_F(SeasonWindowWindowTest, TheSeasonEntryOpensTheTrackAndItsActivateButtonTheBuyPassWindow) {
    if (!Ready()) return;
    game::SeasonWindowView* view = OpenSeasonWindow();
    ASSERT_NE(view, nullptr);
    engine::Image2D shot = Shot("season_window");
    EXPECT_GT(Ink(shot, view->GetTittleTmpu()), 50) << "the title is drawn";
    EXPECT_GT(Ink(shot, view->GetProgressTmpu()), 20) << "the bar's count is drawn";
    EXPECT_GT(Ink(shot, view->GetStageBadgeTmpu()), 10) << "the stage badge's number is drawn";
    // The stage in progress sits in the list's view, and the reached stage before it offers its claim.
    const engine::Rect list = RectOf(view->GetListSr());
    const engine::Vector2 current = RectOf(view->Node(4)->GetStageImg()).Center();
    EXPECT_TRUE(current.y > list.y && current.y < list.y + list.height);
    EXPECT_TRUE(view->Node(3)->GetFreeClaimBtn()->gameObject()->ActiveInHierarchy());
    EXPECT_GT(Ink(shot, view->Node(3)->GetFreeClaimTmpu()), 10) << "the claim button's label is drawn";

    ClickAt(RectOf(view->GetActivateBtn()).Center());
    ASSERT_TRUE(Settled(UIId::BuyPass));
    shot = Shot("season_buy_pass");
    auto* pass = Windows().GetView<game::BuyPassWindowView>(UIId::BuyPass);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->Source, game::AdPlacement::BuyPass);
    // The privilege reads as what the pass grants: the lives cap it raises while the season lasts.
    EXPECT_GT(Ink(shot, pass->GetPrivilege2Tmpu()), 20) << "the lives privilege is drawn";
    game::SeasonPassMgr::GetInstance().ActivatePass();
    EXPECT_EQ(pass->GetPrivilege2Tmpu()->GetText(), "Up to " + std::to_string(game::GameUtil::GetMaxLives()) + " lives");
    EXPECT_GT(game::GameUtil::GetMaxLives(), game::GameUtil::DefaultMaxLives);
}

// The introduction its info button opens shows, as its example of a stage, what the window's
// header shows: the stage in progress and its tickets.
TEST_F(SeasonWindowWindowTest, TheIntroductionsExampleStageReadsAsTheWindowsHeader) {
    if (!Ready()) return;
    game::SeasonWindowView* view = OpenSeasonWindow();
    ASSERT_NE(view, nullptr);
    const std::string progress = view->GetProgressTmpu()->DisplayedText();
    const std::string stage = view->GetStageBadgeTmpu()->DisplayedText();
    EXPECT_EQ(progress, "1/" + std::to_string(game::SeasonPassMgr::GetInstance().StageNeed(4)));

    ClickAt(RectOf(view->GetInfoBtn()).Center());
    ASSERT_TRUE(Settled(UIId::PassIntro));
    Wait([] { return false; }, 1.5);  // its parts have grown in
    const engine::Image2D shot = Shot("season_intro");
    const auto text = [](const char* path) {
        engine::GameObject* node = WindowNode(UIId::PassIntro, path);
        return node ? node->GetComponent<engine::RichText>()->DisplayedText() : std::string("(none)");
    };
    EXPECT_EQ(text("intro2_rect/pro_tmpu"), progress);
    EXPECT_EQ(text("intro2_rect/stage/stage_tmpu"), stage);
    EXPECT_GT(e2e::CountPixels(shot, ScreenRect(UIId::PassIntro, "intro2_rect/pro_tmpu"),
                               [](engine::Color p) { return p.r + p.g + p.b < 1.2f; }),
              20)
        << "the count is not drawn";
}

}  // namespace

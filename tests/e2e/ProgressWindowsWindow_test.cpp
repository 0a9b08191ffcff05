// The progress events' windows in a real window (Xvfb, skipped without it): a player at level 13
// in a running collect activity boots home, clicks the home tab's collect entry for the stage
// track, switches to the info window and back, and clicks the sign-in entry for the day cards;
// the claim window is opened as the home opens it after a finished stage. The pictures are kept
// in the build folder (screenshots/progress_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/storage/DataFolder.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/CollectActivityClaimWindow.h"
#include "game/events/windows/CollectActivityWindows.h"
#include "game/events/windows/DailyChallengePage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/testkit/TestApp.h"

namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

class ProgressWindowsTest : public e2e::HomeWindowFixture {
protected:
    ProgressWindowsTest() {
        storedLevel = 13;
        // A run already going (so the home does not start one with its info window): stage 5
        // with 2 items, two days left; the sign-in is on day 4 and not yet taken.
        testkit::TestApp app;
        LocalStore::Init(engine::DataFolder(data.Path()));
        LocalStore::SetInt(PrefKey::CollectActivityState, 1);
        LocalStore::SetInt(PrefKey::CollectStage, 4);
        LocalStore::SetInt(PrefKey::CollectPro, 2);
        LocalStore::SetDateTime(PrefKey::CollectEndTime, engine::DateTime::Now().AddDays(2));
        LocalStore::SetInt(PrefKey::CurSign, 4);
        LocalStore::SetBool(PrefKey::HasSigned, false);
        LocalStore::Save();
        LocalStore::Close();
    }
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainHomePage* Home() { return dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)); }
    bool Settled(UIId id) {
        return Wait([&] { return Windows().IsUIOpen(id) && !Windows().GetCtrl(id)->IsBusy; }, 4);
    }
    void ClickOn(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        ClickAt(engine::RectTransform::Of(c->transform())->ScreenRect().Center());
    }
    static engine::Rect RectOf(const engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); }
    static int Ink(const engine::Image2D& shot, const engine::Component* c) {
        return e2e::CountPixels(shot, RectOf(c), [](engine::Color p) { return p.r + p.g + p.b > 2.7f || p.r + p.g + p.b < 0.6f; });
    }
};

TEST_F(ProgressWindowsTest, TheCollectEntryOpensTheTrackWhoseInfoButtonLeadsToTheInfoAndBack) {
    if (!Ready()) return;
    ClickOn(Home()->GetCollectActivityRect());
    ASSERT_TRUE(Settled(UIId::CollectActivity));
    auto* track = Windows().GetView<game::CollectActivityWindowView>(UIId::CollectActivity);
    ASSERT_NE(track, nullptr);
    engine::Image2D shot = Shot("progress_collect_track");
    EXPECT_EQ(track->GetCollectActivityProTmpu()->GetText(), "2/20");
    EXPECT_GT(Ink(shot, track->GetCollectActivityProTmpu()), 20) << "the bar's count is drawn";
    EXPECT_GT(Ink(shot, track->GetTittleTmpu()), 50) << "the title is drawn";
    // The current stage (5) is scrolled into the track's view.
    const engine::Rect view = RectOf(track->GetViewport());
    const engine::Vector2 current = RectOf(track->Nodes()[4].Get()).Center();
    EXPECT_TRUE(current.y > view.y && current.y < view.y + view.height);

    ClickOn(track->GetInfoBtn());
    ASSERT_TRUE(Settled(UIId::CollectActivityInfo));
    auto* info = Windows().GetView<game::CollectActivityInfoWindowView>(UIId::CollectActivityInfo);
    shot = Shot("progress_collect_info");
    EXPECT_FALSE(Windows().IsUIOpen(UIId::CollectActivity));
    EXPECT_GT(Ink(shot, info->GetDescTmpu()), 50) << "the description is drawn";
    EXPECT_GT(Ink(shot, info->GetPlayTmpu()), 20);

    ClickOn(info->GetCloseBtn());
    EXPECT_TRUE(Settled(UIId::CollectActivity)) << "back on the track";
}

TEST_F(ProgressWindowsTest, TheClaimWindowShowsTheStagesAward) {
    if (!Ready()) return;
    game::MainHomePage* home = Home();
    const engine::Vector3 from = home->CollectAwardIcon()->transform()->Position();
    engine::Args args{1, engine::Value::Payload<game::PropConfig>(std::make_shared<game::PropConfig>(game::PropConfig{game::PropType::Prop2, 1})),
                      false, engine::Value::Payload<engine::Vector3>(std::make_shared<engine::Vector3>(from))};
    ASSERT_TRUE(Windows().Open(UIId::CollectActivityClaim, args));
    game->App().StepSeconds(1.6);
    auto* claim = Windows().GetView<game::CollectActivityClaimWindowView>(UIId::CollectActivityClaim);
    engine::Image2D shot = Shot("progress_collect_claim");
    EXPECT_GT(Ink(shot, claim->GetClaimTmpu()), 20) << "the claim label is drawn";
    ClickOn(claim->GetClaimTmpu());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::CollectActivityClaim); }, 3));
}

TEST_F(ProgressWindowsTest, TheSignEntryOpensTheDayCards) {
    if (!Ready()) return;
    ClickOn(Home()->GetSignRect());
    ASSERT_TRUE(Settled(UIId::Sign));
    engine::Image2D shot = Shot("progress_sign_cards");
    game::UIViewBase* view = Windows().GetCtrl(UIId::Sign)->GetView();
    const auto label = [&](int day) {
        engine::Transform* node = view->transform()->Find("main_rect/pos" + std::to_string(day) + "_rect/ui_sign_node/border_img/collect_tmpu");
        EXPECT_NE(node, nullptr) << day;
        return node ? engine::RectTransform::Of(node)->ScreenRect() : engine::Rect{};
    };
    // Today's collect label is drawn in today's green, a later day's in grey.
    const auto green = [](engine::Color p) { return p.g > 0.45f && p.r < 0.35f && p.b < 0.3f; };
    const int today = LocalStore::GetInt(PrefKey::CurSign);
    ASSERT_TRUE(today >= 1 && today <= 5);
    EXPECT_EQ(e2e::CountPixels(shot, label(today + 1), green), 0);
    EXPECT_GT(e2e::CountPixels(shot, label(today), green), 10)
        << "today's collect label in its colour";
}

// The shipped main window keeps the team page in the place a challenge page could take, so the
// page is drawn here on a canvas of its own over the home screen, the way a page template shows it.
TEST_F(ProgressWindowsTest, TheChallengePageDrawsTheMonthAndSelectsAMissedDayByAClick) {
    if (!Ready()) return;
    engine::GameObject* go = engine::TemplateLibrary::Current()->Instantiate(
        "UI_MAIN_TASK_RECT", game::UIRoot::GetInstance()->RootTransform.Get());
    auto* page = go->GetComponent<game::DailyChallengePage>();
    ASSERT_NE(page, nullptr);
    // Above the main window, as the page would be in the main window's place; unlocked.
    auto* canvas = go->GetOrAddComponent<engine::Canvas>();
    engine::Canvas* main = Main()->GetCanvas();
    canvas->SetOverrideSorting(true);
    game::GameUtil::SetSortingLayerId(canvas, main->SortingLayerIndex());
    canvas->SetSortingOrder(main->SortingOrder() + 100);
    LocalStore::SetInt(PrefKey::CurLevel, 30);
    page->Init({}, {}, {}, {});
    const engine::Vector2 size = game::UIRoot::GetInstance()->RootTransform.Get()->Size();
    page->SetLayout(size, size);
    page->OnRefreshTexts();
    page->OnOpen();
    page->SetVisible(true);
    engine::Image2D shot = Shot("progress_challenge_page");
    const int today = engine::DateTime::Now().Day();
    ASSERT_EQ(page->SelectedDay(), today);
    EXPECT_FALSE(page->GetChallengeLockRect()->gameObject()->ActiveInHierarchy());
    EXPECT_GT(Ink(shot, page->GetPlayTmpu()), 20) << "today's play panel";
    if (today > 1) {
        ClickOn(page->Cells()[0].Get());
        EXPECT_EQ(page->SelectedDay(), 1) << "the missed 1st is selected by its click";
        shot = Shot("progress_challenge_missed");
        EXPECT_TRUE(page->GetAdPlayRect()->gameObject()->ActiveInHierarchy());
    }
    page->OnClose();
}

}  // namespace

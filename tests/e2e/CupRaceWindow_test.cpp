// The cup race's windows in the whole game in a real window: on a Monday the race runs, the home
// tab's cup entry opens the race window, drawn with its title, countdown and play button; the start
// window draws its lives after its intro and, once joined, leads on to the ranking.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/CupRaceViews.h"
#include "game/events/windows/CupRankViews.h"
#include "game/meta/CupRaceMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomePage.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using engine::DateTime;
using game::CupRaceMgr;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The three tests share this fixture. Its SetUp leaves each of them at home with a race running on
// a fixed Monday, whatever today's date is. A plain return from SetUp doesn't keep googletest from
// running the test body, so every body repeats the Ready() check before it touches the game.
class CupRaceWindowTest : public e2e::HomeWindowFixture {
protected:
    // Set in the constructor because googletest calls SetUp only after it, so the level is in
    // place before the base fixture's SetUp runs. Level 35 lies past the race's opening level, 30.
    CupRaceWindowTest() { storedLevel = 35; }
    void SetUp() override {
        HomeWindowFixture::SetUp();
        if (!Ready()) return;
        game::UIMgr::GetInstance().Close(UIId::CupRace);  // a race today's clock may have started
        const DateTime monday(2026, 1, 5, 10, 0, 0, engine::DateTimeKind::Utc);
        // The app and its own backend keep separate clocks. Both are moved to the same instant
        // before StartIfDue, so the race starts with the two sides agreeing on the time.
        game->App().Clock().SetUtcNow(monday);
        server::LocalServer* local = game::GameOwnBackend();
        ASSERT_NE(local, nullptr);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(monday));
        // The stored state goes back to 0 before StartIfDue, so the race asserted below is one
        // started at Monday's time.
        LocalStore::SetInt(PrefKey::CupActivityState, 0);
        CupRaceMgr::GetInstance().StartIfDue();
        ASSERT_TRUE(CupRaceMgr::GetInstance().IsActive());
        // The backend requests have to finish before a test begins, or their answers could arrive
        // in the middle of its steps.
        ASSERT_TRUE(Wait([] { return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0; }, 10));
        game->App().Step(3);
    }
    // Counts the pixels that stand out from the rect's ground colour, which is read one pixel in
    // from the minimum corner: an XMin of 100.6 samples column 101. That corner must therefore
    // show background, not part of the drawing. An evenly filled rect gives 0, and shades within
    // 0.3 of the ground aren't counted, so callers compare with a lower bound rather than an exact
    // number.
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        const engine::Color ground = shot.GetPixel(static_cast<int>(rect.XMin()) + 1, static_cast<int>(rect.YMin()) + 1);
        return e2e::CountPixels(shot, rect, [&](engine::Color c) { return e2e::ColorDistance(c, ground) > 0.3f; });
    }
    // True only if the node and all its parents are active; a node that isn't found gives false
    // too.
    static bool Shown(UIId id, const std::string& path) {
        engine::GameObject* node = WindowNode(id, path);
        return node && node->ActiveInHierarchy();
    }
};

TEST_F(CupRaceWindowTest, TheHomeEntryOpensTheRaceWindowDrawnWithItsCountdownAndPlayButton) {
    if (!Ready()) return;
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetCupRaceRect()->gameObject()->ActiveInHierarchy()) << "the home tab shows the race";
    ClickAt(engine::RectTransform::Of(home->GetCupRaceRect()->transform())->ScreenCenter());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::CupRace); }));
    // The window counts as open before this half second runs; the picture is taken after it.
    game->App().StepSeconds(0.5);
    const engine::Image2D shot = Shot("cup_race");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRace, "main_rect/tittle/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRace, "main_rect/cup_bg/time_left/time_left_tmpu")), 30) << "the countdown";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRace, "main_rect/info_tmpu")), 200) << "the rules";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRace, "main_rect/play_btn/play_tmpu")), 30) << "the play button";
    // SetUp has already started the race, so the window offers play and keeps its start button
    // hidden.
    EXPECT_FALSE(Shown(UIId::CupRace, "main_rect/start_btn"));

    ClickAt(ScreenRect(UIId::CupRace, "main_rect/close_btn").Center());
    EXPECT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::CupRace); }));
}

TEST_F(CupRaceWindowTest, TheStartWindowDrawsItsLivesAfterTheIntroAndContinueLeadsToTheRanking) {
    if (!Ready()) return;
    LocalStore::SetInt(PrefKey::CupCnt, 3);
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::CupRaceStart, {}));
    auto* start = game::UIMgr::GetInstance().GetView<game::CupRaceStartWindowView>(UIId::CupRaceStart);
    ASSERT_NE(start, nullptr);
    // The test sends no join request itself; by the end of the intro the player must be in the
    // group, as asserted below.
    ASSERT_TRUE(Wait([&] { return !start->IsIntroRunning(); }, 10));
    game->App().StepSeconds(0.6);  // the continue text scales in
    ASSERT_TRUE(CupRaceMgr::GetInstance().HasJoinedGroup());
    const engine::Image2D shot = Shot("cup_race_start");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRaceStart, "tittle_rect/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRaceStart, "heart_rect/heart_img")), 300) << "the heart";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRaceStart, "heart_rect/life_count_tmpu")), 20) << "30m";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRaceStart, "continue_go/continue_tmpu")), 50) << "tap to continue";

    ClickAt(ScreenRect(UIId::CupRaceStart, "continue_go/continue_tmpu").Center());
    EXPECT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::CupRank); }, 2));
    // Checked without a further wait: the start window must be gone by the time the ranking is
    // open.
    EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(UIId::CupRaceStart));
}

TEST_F(CupRaceWindowTest, TheRankingDrawsTheOwnRowAndTheResultWindowItsPlaceAndClaimButton) {
    if (!Ready()) return;
    // More cups than the made-up rivals who fill the group ever reach (20): the player wins it.
    LocalStore::SetInt(PrefKey::CupCnt, 30);
    auto& windows = game::UIMgr::GetInstance();
    ASSERT_TRUE(windows.Open(UIId::CupRank, {}));
    auto* rank = windows.GetView<game::CupRankWindowView>(UIId::CupRank);
    ASSERT_NE(rank, nullptr);
    // Membership and rows are read only once the live run has ended.
    ASSERT_TRUE(Wait([&] { return !rank->IsLiveRunning(); }, 10));
    ASSERT_TRUE(CupRaceMgr::GetInstance().HasJoinedGroup()) << "the ranking joined the group";
    game->App().StepSeconds(0.5);
    // The own row is taken by position, not looked up: 30 cups against at most 20 put the player
    // first, at index 0.
    auto* own = dynamic_cast<game::CupRankNode*>(rank->GetList()->GetList().Rows().at(0)->GetCell());
    ASSERT_NE(own, nullptr);
    engine::Image2D shot = Shot("cup_rank");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRank, "top_rect/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRank, "top_rect/time_left/time_left_tmpu")), 30) << "the countdown";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupRank, "top_rect/cup_multiper_pos_rect")), 200) << "the multipliers";
    EXPECT_GT(Ink(shot, engine::RectTransform::Of(own->GetCupTmpu()->transform())->ScreenRect()), 20) << "the cups";
    EXPECT_GT(Ink(shot, engine::RectTransform::Of(own->GetNameTxt()->transform())->ScreenRect()), 20) << "the name";
    ClickAt(ScreenRect(UIId::CupRank, "top_rect/close_btn").Center());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::CupRank); }));

    // One minute past the end, so the race is over on both clocks. A race started at this Monday's
    // time ends on Wednesday at 08:00 UTC, which makes this 08:01. The end is read before either
    // clock moves.
    const DateTime end = CupRaceMgr::GetInstance().GetEndTime().AddMinutes(1);
    game->App().Clock().SetUtcNow(end);
    game::GameOwnBackend()->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(end));
    ASSERT_TRUE(windows.Open(UIId::CupFinish, {}));
    auto* finish = windows.GetView<game::CupFinishWindowView>(UIId::CupFinish);
    ASSERT_NE(finish, nullptr);
    // The place and the gift are measured only after loading has finished.
    ASSERT_TRUE(Wait([&] { return !finish->IsLoading(); }, 10));
    shot = Shot("cup_finish");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupFinish, "top_rect/rank/rank_tmpu")), 30) << "#1";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupFinish, "top_rect/award/award_pos_rect")), 100) << "the red gift";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::CupFinish, "bottom_rect/claim_btn/claim_tmpu")), 30) << "the claim button";
    ClickAt(ScreenRect(UIId::CupFinish, "bottom_rect/claim_btn").Center());
    EXPECT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::CupFinish); }));
    EXPECT_FALSE(CupRaceMgr::GetInstance().IsActive()) << "settled";
}

}  // namespace

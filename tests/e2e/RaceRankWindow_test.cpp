// The race standings and the racing popups in a real window (Xvfb): a joined racer clicks the
// racing entry and the standings are drawn with the group's lanes; the start and awards popups,
// and the space mission's and sky race's standings, are drawn as the game opens them.
#include <gtest/gtest.h>

#include "game/backend/adapter/QuillmarkBase.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/meta/RacingMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::UIId;

class RaceRankWindowTest : public e2e::HomeWindowFixture {
protected:
    RaceRankWindowTest() { storedLevel = 60; }  // past every race's shipped unlock
    bool Showing(UIId id) {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }
    bool OpenAndWait(UIId id, const engine::Args& args) {
        game::UIMgr::GetInstance().Open(id, args);
        return Wait([&] { return Showing(id); });
    }
};

TEST_F(RaceRankWindowTest, AJoinedRacerOpensTheStandingsFromTheEntryAndThePopupsAreDrawn) {
    if (!Ready()) return;
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive());
    game::GameOwnBackend()->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    game::LocalStore::SetInt(game::PrefKey::RacingCnt, 3);
    auto runner = game::Pool<game::CoroutineRunner>::Get();
    runner->Run(racing.JoinRace(false), false);
    ASSERT_TRUE(Wait([&] { return !runner->IsRunning() && game::GameBackendAdapter()->RunningTaskCount() == 0; }, 10));
    ASSERT_TRUE(racing.HasJoinedGroup());

    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ShowEntry(home->GetRacingRect());
    ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenRect().Center());
    ASSERT_TRUE(Wait([&] { return Showing(UIId::RacingRank); }));
    const engine::Image2D shot = Shot("race_rank_racing");
    // The player's lane: its info background and its marker are drawn in the strip.
    const engine::Rect strip = ScreenRect(UIId::RacingRank, "main_rect/rank_rect/rank_content_rect");
    EXPECT_GT(strip.width, 0);
    const engine::Rect top = ScreenRect(UIId::RacingRank, "main_rect/top_rect/top_bg_raw");
    EXPECT_GT(e2e::PixelsNear(shot, top, {0.98f, 0.62f, 0.25f, 1}), static_cast<int>(top.width * top.height / 3))
        << "the top panel is drawn";
    ClickAt(ScreenRect(UIId::RacingRank, "main_rect/bottom_rect/continue_btn").Center());
    ASSERT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::RacingRank); }));

    ASSERT_TRUE(OpenAndWait(UIId::RacingStart, {}));
    Shot("race_rank_start");
    ClickAt(ScreenRect(UIId::RacingStart, "continue_go").Center());
    ASSERT_TRUE(Wait([&] { return Showing(UIId::RacingRank); }));
    game::UIMgr::GetInstance().Close(UIId::RacingRank);
    ASSERT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::RacingRank); }));

    ASSERT_TRUE(OpenAndWait(UIId::RacingAwards, {1200}));
    Shot("race_rank_awards");
    ClickAt({10, 10});
    ASSERT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::RacingAwards); }));

    for (UIId id : {UIId::SpaceMissionRank, UIId::SkyRaceRank}) {
        ASSERT_TRUE(OpenAndWait(id, {}));
        Shot(id == UIId::SkyRaceRank ? "race_rank_sky" : "race_rank_space");
        ClickAt(ScreenRect(id, "main_rect/top_rect/top_content_rect/close_btn").Center());
        ASSERT_TRUE(Wait([&] { return !game::UIMgr::GetInstance().IsUIOpen(id); }));
    }
}

}  // namespace

// The graduate windows and the star chest in the whole game in a real window: the home tab's star
// chest opens its window, drawn with its count and bar; the invitation draws over the whole
// screen; in a running cycle the ranking draws its rows, and once it has ended the final window
// draws the place and its award, and claiming it ends the cycle.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/GraduateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::GraduateMgr;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// Fixture for the three tests below. It pins the game and its local backend to one fixed moment,
// so cycle dates can be worked out from `now`. Windows are then judged by counting contrasting
// pixels in screenshots at the rects of their nodes. Each test returns early when the window is
// not ready, and only the ranking test needs `RunCycle`.
class GraduateWindowTest : public e2e::HomeWindowFixture {
protected:
    void SetUp() override {
        HomeWindowFixture::SetUp();
        // Without a ready window there is no game to set up, so `local` stays null; a test has to
        // check `Ready()` itself before it touches either.
        if (!Ready()) return;
        game->App().Clock().SetUtcNow(now);
        local = game::GameOwnBackend();
        ASSERT_NE(local, nullptr);
        // The backend is given its time separately from the app, so both must be set to the same
        // instant or the dates sent in a join would not fit the server's present.
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(now));
    }
    // Counts the pixels that differ from the rect's own background, sampled one pixel inside its
    // minimum corner. That corner therefore has to show plain ground: if it lay on a glyph, the
    // background would be counted instead of the text.
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        const engine::Color ground = shot.GetPixel(static_cast<int>(rect.XMin()) + 1, static_cast<int>(rect.YMin()) + 1);
        return e2e::CountPixels(shot, rect, [&](engine::Color c) { return e2e::ColorDistance(c, ground) > 0.3f; });
    }
    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    bool Settled() {
        return Wait([] { return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0; }, 10);
    }
    // Ann's running cycle in a group of the week with Bob ahead of her.
    void RunCycle() {
        // Three days back gives 30 October 10:00 UTC, and the group's two months run to 30
        // December. The group thus outlasts the activity, which is set below to end on 4 November.
        const DateTime start = now - TimeSpan::FromDays(3);
        const std::string bob =
            local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 9}}});
        // Bob joins straight through the SDK, with the category and the start and end that Ann's
        // join uses further down. His join is awaited first, so he is already a member when she
        // comes.
        Quillmark::entry::JoinGroupParams params;
        params.userId = bob;
        params.startTime = game::QuillmarkHelper::DateTimeToServerTime(start);
        params.endTime = game::QuillmarkHelper::DateTimeToServerTime(start.AddMonths(2));
        params.data = R"({"Name":"Bob","PortraitId":3,"RoundCompCnt":12})";
        params.category = GraduateMgr::GroupCategory;
        auto task = Quillmark::QuillmarkSdk::GroupJoin(&params);
        ASSERT_TRUE(Wait([&] { return task->IsDone(); }, 10));
        // Ann's values go into the store before her join, because its save fields are gathered at
        // the moment of that call. Her count of 7 against Bob's 12 puts her second.
        LocalStore::SetString(PrefKey::Name, "Ann");
        LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
        LocalStore::SetDateTime(PrefKey::GraduateActivityEndTime, now + TimeSpan::FromDays(2));
        LocalStore::SetInt(PrefKey::RoundCompCnt, 7);
        game::Pool<game::CoroutineRunner>::Get()->Run(Helper().JoinGroup(GraduateMgr::GroupCategory, start, start.AddMonths(2), false, 0,
                                                                    false, game::PlayerData::GetGraduateSaveFields()),
                                                 false);
        ASSERT_TRUE(Settled());
        // No running task only says that the join is over; the group id shows that it succeeded.
        ASSERT_FALSE(Helper().GroupId(GraduateMgr::GroupCategory).empty());
    }
    const DateTime now{2026, 11, 2, 10, 0, 0, engine::DateTimeKind::Utc};
    // Borrowed from the game's boot, not owned by the fixture.
    server::LocalServer* local = nullptr;
};

TEST_F(GraduateWindowTest, TheHomeStarChestOpensItsWindowDrawnWithTheCountAndBar) {
    if (!Ready()) return;
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    // Checked before the click, so a different starting count stops the test here and not at the
    // later step, where continue must lead to the level window.
    ASSERT_LT(game::PlayerData::StarBefore, 20);
    ClickAt(engine::RectTransform::Of(home->GetStarChestBtn()->transform())->ScreenCenter());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::StarChest); }));
    game->App().StepSeconds(0.5);
    const engine::Image2D shot = Shot("star_chest");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::StarChest, "main_rect/tittle/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::StarChest, "main_rect/star_pro_bg")), 100) << "the bar";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::StarChest, "main_rect/desc_tmpu")), 200) << "the description";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::StarChest, "main_rect/continue_btn/continue_tmpu")), 30) << "continue";
    ClickAt(ScreenRect(UIId::StarChest, "main_rect/continue_btn").Center());
    EXPECT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::Level); }));
}

TEST_F(GraduateWindowTest, TheInvitationCoversTheScreen) {
    if (!Ready()) return;
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::Graduate, {}));
    game->App().StepSeconds(0.5);
    const engine::Image2D shot = Shot("graduate");
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Graduate, "tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Graduate, "desc_1_tmpu")), 200) << "the first description";
    EXPECT_GT(Ink(shot, ScreenRect(UIId::Graduate, "enter_btn/enter_tmpu")), 30) << "enter";
    const engine::Rect bg = ScreenRect(UIId::Graduate, "bg_rect");
    // The background has to reach both side edges: in a shot 1080 pixels wide, from 0 or less to
    // at least 1079.
    EXPECT_LE(bg.XMin(), 0);
    EXPECT_GE(bg.XMax(), shot.Width() - 1);
    ClickAt(ScreenRect(UIId::Graduate, "close_btn").Center());
    EXPECT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::Graduate); }));
}

TEST_F(GraduateWindowTest, TheRankingAndTheFinalWindowDrawTheGroupAndClaimingEndsTheCycle) {
    if (!Ready()) return;
    RunCycle();
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::GraduateRank, {}));
    game->App().StepSeconds(1.5);
    const engine::Image2D rank = Shot("graduate_rank");
    EXPECT_GT(Ink(rank, ScreenRect(UIId::GraduateRank, "top_rect/tittle/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(rank, ScreenRect(UIId::GraduateRank, "top_rect/time_left/time_left_tmpu")), 30) << "the countdown";
    EXPECT_GT(Ink(rank, ScreenRect(UIId::GraduateRank, "rank_rect")), 2000) << "the rows";
    ClickAt(ScreenRect(UIId::GraduateRank, "top_rect/tittle/close_btn").Center());
    ASSERT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::GraduateRank); }));

    // One jump passes the activity's end: it was set two days after `now`, and the clock moves
    // three, to 5 November. The group's own end is still weeks away.
    game->App().Clock().SetUtcNow(now + TimeSpan::FromDays(3));
    ASSERT_TRUE(GraduateMgr::GetInstance().IsFinished());
    // Read before the claim, so that the last check measures the gain alone, whatever the starting
    // balance: 500 coins would have to become 2500.
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::GraduateFinish, {}));
    // The window being open is not enough: the claim button must be active in the hierarchy before
    // the shot and the click. A node not found yet counts as not ready.
    ASSERT_TRUE(Wait([this] {
        engine::GameObject* claim = WindowNode(UIId::GraduateFinish, "bottom_rect/claim_btn");
        return claim && claim->ActiveInHierarchy();
    }, 10));
    game->App().StepSeconds(1);
    const engine::Image2D finish = Shot("graduate_finish");
    EXPECT_GT(Ink(finish, ScreenRect(UIId::GraduateFinish, "top_rect/rank/rank_tmpu")), 30) << "#2";
    EXPECT_GT(Ink(finish, ScreenRect(UIId::GraduateFinish, "top_rect/award/award_pos_rect")), 30) << "the award";
    EXPECT_GT(Ink(finish, ScreenRect(UIId::GraduateFinish, "rank_rect")), 2000) << "the rows";
    ClickAt(ScreenRect(UIId::GraduateFinish, "bottom_rect/claim_btn").Center());
    ASSERT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::GraduateFinish); }));
    EXPECT_FALSE(GraduateMgr::GetInstance().IsActive());
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin) - coins, 2000);
}

}  // namespace

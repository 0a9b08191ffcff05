// The lava run's windows in the whole game in a real window: on a Monday morning a level-38 player
// clicks the home tab's lava entry, the offer is drawn with its prize, countdown and start button;
// start checks the clock with the game's backend and the start show fills every slot with a face;
// its click opens the map. A won run's completion draws the player and the nine others who share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/boot/GameBackend.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaWindows.h"
#include "game/meta/LavaMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "server/LocalServer.h"
#include "tests/e2e/TeamEventWindowFixture.h"

namespace {

using engine::DateTime;
using game::UIId;

// Tests of this fixture run only when Ready() holds: SetUp and both tests ask it first and return
// early otherwise. A return inside SetUp ends only SetUp, and gtest would still run the test body,
// so a new test here needs the same first line.
class LavaWindowsWindowTest : public e2e::TeamEventWindowFixture {
protected:
    // Level and clock are set in the constructor because gtest builds the fixture before it calls
    // SetUp, so both values are in place when the base's SetUp runs.
    LavaWindowsWindowTest() {
        storedLevel = 38;  // past the shipped unlock level 35
        bootUtc = DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc);
    }
    void SetUp() override {
        TeamEventWindowFixture::SetUp();
        if (!Ready()) return;
        // The game's own backend exists only after the base has booted the game, so it is fetched
        // here and not in the constructor.
        local = game::GameOwnBackend();
        ASSERT_NE(local, nullptr);
        At(engine::DateTime::UtcNow());
        ASSERT_TRUE(Settle());
    }
    // Open alone is not enough: a window still busy may be in the middle of its animation, and a
    // screenshot or click would come too early. Static, so that the captureless lambdas given to
    // Wait can call it.
    static bool Settled(UIId id) {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }
};

TEST_F(LavaWindowsWindowTest, TheEntryOpensTheOfferWhoseStartJoinsAndTheStartShowFillsEverySlot) {
    if (!Ready()) return;
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetLavaRect()->gameObject()->ActiveInHierarchy());
    ClickAt(RectOf(home->GetLavaRect()).Center());
    ASSERT_TRUE(Wait([] { return Settled(UIId::Lava); }));
    // The picture is taken once the window has settled. Each check below asks for a minimum of ink
    // inside one node's rectangle, which proves that something is drawn there but not what it
    // reads.
    const engine::Image2D offer = Shot("lava");
    EXPECT_GT(Ink(offer, ScreenRect(UIId::Lava, "main_rect/tittle/tittle_tmpu")), 100) << "the title";
    EXPECT_GT(Ink(offer, ScreenRect(UIId::Lava, "main_rect/lava_bg/award_count_tmpu")), 100) << "the prize";
    EXPECT_GT(Ink(offer, ScreenRect(UIId::Lava, "main_rect/lava_bg/time_left/time_left_tmpu")), 30) << "the time";
    EXPECT_GT(Ink(offer, ScreenRect(UIId::Lava, "main_rect/info_tmpu")), 100) << "the rules";
    EXPECT_GT(Ink(offer, ScreenRect(UIId::Lava, "main_rect/btn_pos_go/start_btn/start_tmpu")), 30) << "start";

    ClickAt(ScreenRect(UIId::Lava, "main_rect/btn_pos_go/start_btn").Center());
    ASSERT_TRUE(Wait([] { return Settled(UIId::LavaStart); }, 10)) << "joined and the show played";
    EXPECT_TRUE(game::LavaMgr::GetInstance().IsOpen());
    EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(UIId::Lava));
    const engine::Image2D show = Shot("lava_start");
    auto* start = game::UIMgr::GetInstance().GetView<game::LavaStartWindowView>(UIId::LavaStart);
    ASSERT_NE(start, nullptr);
    // An empty list would let the loop below pass without checking a single face.
    ASSERT_FALSE(start->Portraits().empty());
    for (const auto& portrait : start->Portraits())
        EXPECT_GT(Ink(show, RectOf(portrait.Get()->GetRoot())), 60) << "a face in every slot";
    EXPECT_GT(Ink(show, ScreenRect(UIId::LavaStart, "player_count_rect/player_count_num_rect/player_count_tmpu")), 50);
    EXPECT_GT(Ink(show, ScreenRect(UIId::LavaStart, "continue_rect/continue_tmpu")), 50);

    ClickAt(ScreenRect(UIId::LavaStart, "continue_rect/continue_tmpu").Center());
    // The map's opening and the show's closing are waited for separately, so the test does not
    // depend on which comes first.
    EXPECT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::LavaActivity); }));
    EXPECT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::LavaStart); }));
}

// Joins through the manager and opens the completion window directly, so the offer and the start
// show play no part here.
TEST_F(LavaWindowsWindowTest, TheCompletionDrawsTheWinnerAndTheOthersWhoShare) {
    if (!Ready()) return;
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());
    // The getter hands out the stored list itself, so the assignment changes the player's data and
    // the save follows it. The last stage's 10 members are the winner and nine others, which is
    // where the 9 below comes from.
    game::PlayerData::GetLavaStageMembers() = {100, 80, 60, 40, 30, 20, 15, 10};
    game::PlayerData::SaveLavaStageMembers();
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::LavaComplete, {}));
    ASSERT_TRUE(Wait([] { return Settled(UIId::LavaComplete); }));
    const engine::Image2D shot = Shot("lava_complete");
    auto* view = game::UIMgr::GetInstance().GetView<game::LavaCompleteWindowView>(UIId::LavaComplete);
    ASSERT_NE(view, nullptr);
    EXPECT_GT(Ink(shot, RectOf(view->Winner()->GetRoot())), 60) << "the winner's face";
    // Hidden portraits are skipped, and a shown one adds 1 only if its face has ink. Nine shown
    // portraits with one blank would give 8 and fail.
    int drawn = 0;
    for (const auto& sharer : view->Sharers())
        if (sharer.Get()->gameObject()->ActiveInHierarchy()) drawn += Ink(shot, RectOf(sharer.Get()->GetRoot())) > 50;
    EXPECT_EQ(drawn, 9);
    EXPECT_GT(Ink(shot, ScreenRect(UIId::LavaComplete, "win_coin_rect/win_coin_tmpu")), 50) << "the share, 1000";
    // The ink check above cannot tell one number from another, so the label's text is compared
    // too.
    EXPECT_EQ(game::UIMgr::GetInstance().GetView<game::LavaCompleteWindowView>(UIId::LavaComplete)
                  ->GetWinCoinTmpu()
                  ->GetText(),
              "1000");
    ClickAt(ScreenRect(UIId::LavaComplete, "continue_rect/continue_tmpu").Center());
    EXPECT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::LavaComplete); }));
}

}  // namespace

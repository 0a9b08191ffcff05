// The reward box and the endless treasure's windows in a real window (Xvfb, skipped without it),
// reached with the mouse (SDL events) from the booted home screen's star chest and endless
// treasure entry. Each must show its texts; the pictures are kept in the build folder
// (screenshots/treasure_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/DateTime.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/EndlessTreasure2WindowView.h"
#include "game/events/windows/EndlessTreasureWindowView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/home/OpenBoxWindowView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::UIId;

// Plays the home screen's two ways to a reward with real clicks: prepare the stored state, click
// the entry, wait for the window, check its picture, then claim. Stored values have to be in place
// before the click or the refresh event that reads them. Opening is waited for in two steps, first
// IsUIOpen and then Idle, because an open window may still be moving. Each test closes its window
// before it ends.
class TreasureWindowsWindowTest : public e2e::HomeWindowFixture {
protected:
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainHomePage* Home() { return dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainWindowView::HomeTab)); }
    // Looks the controller up without a check, so call it only for a window that has been opened.
    // Both conditions count: the window at rest and no block left on the UI root that could hold
    // up the next click.
    bool Idle(UIId id) {
        return Wait([&] { return !Windows().GetCtrl(id)->IsBusy && game::UIRoot::GetInstance()->GetBlockCount() == 0; });
    }
    void Click(engine::GameObject* node) { ClickAt(ScreenRect(node).Center()); }
    // This week's offer runs until next Monday in the look asked for (the date picks it in the
    // game); the home screen shows its entry.
    class WeekIn : public game::EndlessTreasureMgr {
    public:
        explicit WeekIn(UIId window) : window_(window) {}
        // Fixes the look, so the test does not depend on the week it runs in.
        UIId GetWeekWindowId() override { return window_; }

    private:
        UIId window_;
    };
    // The manager is installed and the values stored before the event goes out, so the home screen
    // refreshes from the complete new state. Calling it again replaces the manager and sets the
    // stage back.
    void RunWeek(UIId window, int stored) {
        game::EndlessTreasureMgr::Install(std::make_unique<WeekIn>(window));
        const engine::DateTime monday =
            game::CommonExtensions::GetWeekDayInWeek(game::GameUtil::GetNow(), engine::DayOfWeek::Monday, 0, 0, 0);
        game::LocalStore::SetInt(game::PrefKey::EndLessTreasureState, 1);
        // Counted from this week's Monday at midnight: on a Wednesday that is two days back, so
        // the offer ends on the Monday ahead and still has time left.
        game::LocalStore::SetDateTime(game::PrefKey::EndlessTreasureEndTime, monday.AddDays(7));
        game::LocalStore::SetInt(game::PrefKey::EndlessTreasureStage, stored);
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshEndlessTreasure, {});
        game->App().Step(3);
    }
};

TEST_F(TreasureWindowsWindowTest, TheStarChestOpensTheBoxAndItsItemsFanOut) {
    if (!Ready()) return;
    game::LocalStore::SetInt(game::PrefKey::CurStar, 20);
    // Kept equal to the stored stars, so the two counts agree when the chest is clicked.
    game::PlayerData::StarBefore = 20;
    ASSERT_NE(Home(), nullptr);
    Click(Home()->GetStarChestBtn()->gameObject());
    ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(UIId::OpenBox); }));
    ASSERT_TRUE(Idle(UIId::OpenBox));
    const engine::Image2D closed = Shot("treasure_open_box");
    EXPECT_GT(e2e::LightInk(closed, ScreenRect(UIId::OpenBox, "content_rect/open_btn/open_tmpu")), 50) << "the open text";
    Click(Windows().GetCtrl(UIId::OpenBox)->GetView()->transform()->Find("content_rect/open_btn")->gameObject());
    // The same window stays open and only its content changes, so there is no new window to wait
    // for.
    ASSERT_TRUE(Idle(UIId::OpenBox));
    const engine::Image2D opened = Shot("treasure_open_box_opened");
    EXPECT_GT(e2e::LightInk(opened, ScreenRect(UIId::OpenBox, "content_rect/claim_btn/claim_tmpu")), 50) << "the claim text";
    auto* view = Windows().GetView<game::OpenBoxWindowView>(UIId::OpenBox);
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->TileCount(), 0);
    Click(Windows().GetCtrl(UIId::OpenBox)->GetView()->transform()->Find("content_rect/claim_btn")->gameObject());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::OpenBox); }));
}

TEST_F(TreasureWindowsWindowTest, TheEndlessTreasureEntryOpensTheWeeksWindow) {
    if (!Ready()) return;
    struct Case {
        UIId Window;
        const char* Title;
        const char* Countdown;
        const char* Close;
        const char* Name;
    };
    // Both looks go through the same steps. Only the node paths differ, and Name serves as both
    // the picture's name and the trace.
    for (const Case& c : {Case{UIId::EndlessTreasure, "pic/tittle_tmpu", "time_left/time_left_tmpu", "close_btn", "treasure_endless_cards"},
                          Case{UIId::EndlessTreasure2, "main_rect/tittle/tittle_tmpu", "main_rect/time_left/time_left_tmpu",
                               "main_rect/close_btn", "treasure_endless_chain"}}) {
        SCOPED_TRACE(c.Name);
        // Also undoes the previous pass, whose claim left the stage at 3.
        RunWeek(c.Window, 2);
        ASSERT_TRUE(Home()->GetEndlessTreasureRect()->gameObject()->ActiveInHierarchy());
        Click(Home()->GetEndlessTreasureRect()->gameObject());
        ASSERT_TRUE(Wait([&] { return Windows().IsUIOpen(c.Window); }));
        ASSERT_TRUE(Idle(c.Window));
        const engine::Image2D shot = Shot(c.Name);
        EXPECT_GT(e2e::LightInk(shot, ScreenRect(c.Window, c.Title)), 100) << "the title";
        EXPECT_GT(e2e::LightInk(shot, ScreenRect(c.Window, c.Countdown)), 50) << "the time left";
        EXPECT_GT(e2e::LightInk(shot, ScreenRect(c.Window, c.Close)), 50) << "the close button's cross";
        for (const char* path : {c.Title, c.Close}) {
            const engine::Rect r = ScreenRect(c.Window, path);
            // Checks the top and bottom edges only; the sides are not covered.
            EXPECT_TRUE(r.YMin() >= 0 && r.YMax() <= static_cast<float>(shot.Height())) << path << " runs off the screen";
        }
        // The current stage (free) claimed with a click.
        engine::GameObject* pay = nullptr;
        // The two views share no common way to a stage, so each is asked by its own type. The 2
        // must match the stage given to RunWeek.
        if (c.Window == UIId::EndlessTreasure)
            pay = Windows().GetView<game::EndlessTreasureWindowView>(c.Window)->CardOf(2)->GetPayBtn()->gameObject();
        else
            pay = Windows().GetView<game::EndlessTreasure2WindowView>(c.Window)->NodeOf(2)->GetPayBtn()->gameObject();
        Click(pay);
        // Read straight after the click without a wait: the claim has to store the step from 2 to
        // 3 at once, not after its animation.
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::EndlessTreasureStage), 3);
        ASSERT_TRUE(Idle(c.Window));
        // The condition is never true, so this simply lets 1.5 seconds of the game run before the
        // second picture. The result is ignored on purpose.
        Wait([] { return false; }, 1.5);
        Shot(std::string(c.Name) + "_claimed");
        Windows().Close(c.Window);
        // The window must be gone before the next pass clicks the entry on the home screen beneath
        // it.
        ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(c.Window); }));
    }
}

}  // namespace

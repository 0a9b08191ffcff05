// The mission pursuit in a real window (Xvfb, skipped without it): a player at level 49 is home
// when Monday's event starts; the home entry opens its window by a click, the rules
// open from its intro button, a task below its target shows its bubble, a reached task's notice
// slides in and the task is claimed by a click. The pictures are kept in the build folder
// (screenshots/mission_pursuit_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/events/windows/MissionPursuitNoticeWindowView.h"
#include "game/events/windows/MissionPursuitWindowView.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::MissionTaskKind;
using game::UIId;

class MissionPursuitWindowTest : public e2e::HomeWindowFixture {
protected:
    MissionPursuitWindowTest() { storedLevel = 49; }  // past the shipped threshold (level 40)

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    bool ReadyOpen(UIId id) {
        const game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }
    game::MissionPursuitWindowView* View() {
        return Windows().GetView<game::MissionPursuitWindowView>(UIId::MissionPursuit);
    }
    static engine::Rect RectOf(const engine::Component* c) {
        return c ? engine::RectTransform::Of(c->transform())->ScreenRect() : engine::Rect{};
    }
    static engine::Rect RectOf(engine::GameObject* g) { return g ? RectOf(g->transform()) : engine::Rect{}; }
    void Click(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        ClickAt(RectOf(c).Center());
    }
    engine::Image2D Shot(const std::string& name) { return HomeWindowFixture::Shot("mission_pursuit_" + name); }
    // Text on the dark panels: light pixels (white, gold or grey labels).
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        return e2e::CountPixels(shot, rect, [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f; });
    }
    // Pixels of a picture: coloured (not the grey-blue of the panels and not plain white).
    static int Colour(const engine::Image2D& shot, engine::Rect rect) {
        return e2e::CountPixels(shot, rect, [](engine::Color c) {
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            return hi - lo > 0.35f && !(c.b > c.r && c.b > c.g && hi < 0.6f);
        });
    }
};

TEST_F(MissionPursuitWindowTest, TheHomeEntryOpensTheWindowWhereTheRulesABubbleANoticeAndAClaimShow) {
    if (!Ready()) return;
    game::MissionPursuitMgr& pursuit = game::MissionPursuitMgr::GetInstance();
    // The stored earlier visits have seen this week's event; the next one starts on Monday, as
    // the home's popup step starts it (the headless whole-game test goes that way).
    game->App().Clock().SetUtcNow(engine::DateTime(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc));
    pursuit.TryStart();
    game->App().Step(2);
    ASSERT_TRUE(pursuit.IsActive());
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    Shot("home");
    ShowEntry(home->GetMissionPursuitRect());
    Click(home->GetMissionPursuitRect());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::MissionPursuit); }));
    game::MissionPursuitWindowView* view = View();
    engine::Image2D shot = Shot("window");
    EXPECT_GT(Ink(shot, RectOf(view->GetTittleTmpu())), 100) << "the title";
    EXPECT_GT(Ink(shot, RectOf(view->GetTimeLeftTmpu())), 40) << "the time left";
    EXPECT_GT(Colour(shot, RectOf(view->GetBoxFinalImg())), 500) << "the final award's picture";
    for (int s = 0; s < 4; ++s) EXPECT_GT(Colour(shot, RectOf(view->GetBox(s)->GetBoxImg())), 300) << "box " << s;
    for (int p = 0; p < 4; ++p) EXPECT_GT(Ink(shot, RectOf(view->GetPageNode(p)->GetPageTmpu())), 30) << "page " << p;
    for (game::MissionPursuitTaskNode* row : view->ShownRows()) {
        EXPECT_GT(Colour(shot, RectOf(row->GetTaskIconImg())), 200) << "a task's picture";
        EXPECT_GT(Ink(shot, RectOf(row->GetTaskProTmpu())), 20) << "its count";
        EXPECT_GT(Ink(shot, RectOf(row->GetNormalDescTmpu())), 50) << "its text";
    }

    Click(view->GetPageNode(1)->GetRoot());
    ASSERT_TRUE(Wait([&] { return view->SelectedPage() == 1; }));
    game->App().StepSeconds(0.5);
    shot = Shot("locked_stage");
    for (game::MissionPursuitTaskNode* row : view->ShownRows())
        EXPECT_GT(Colour(shot, RectOf(row->GetLockGo())), 100) << "a locked stage's lock";
    Click(view->GetPageNode(0)->GetRoot());
    game->App().StepSeconds(0.5);

    Click(view->GetInfoBtn());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::MissionPursuitIntro); }));
    shot = Shot("intro");
    game::UIViewBase* intro = Windows().GetCtrl(UIId::MissionPursuitIntro)->GetView();
    for (const char* text : {"tittle_tmpu", "intro1_tmpu", "intro2_tmpu", "intro3_tmpu", "close_tmpu"})
        EXPECT_GT(Ink(shot, engine::RectTransform::Of(intro->transform()->Find(text))->ScreenRect()), 100) << text;
    ClickAt({40, 40});
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::MissionPursuitIntro); }));

    // A task below its target: its bubble.
    game::MissionPursuitTaskNode* below = nullptr;
    for (game::MissionPursuitTaskNode* row : view->ShownRows())
        if (pursuit.GetTaskCount(row->GetTask().Type) < row->GetTask().Count) below = row;
    ASSERT_NE(below, nullptr);
    Click(below->GetRoot());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::ShowBubble); }));
    shot = Shot("bubble");
    game::UIViewBase* bubble = Windows().GetCtrl(UIId::ShowBubble)->GetView();
    EXPECT_GT(e2e::CountPixels(shot, engine::RectTransform::Of(bubble->transform()->Find("pos_rect/bubble_tmpu"))->ScreenRect(),
                               [](engine::Color c) { return c.r < 0.4f && c.g < 0.4f && c.b < 0.4f; }),
              50)
        << "the bubble's text";
    ClickAt({40, 40});
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::ShowBubble); }));

    // The first task reached (as a won level would): its notice slides in over the window.
    const game::MissionPursuitMgr::TaskData task = view->ShownRows()[0]->GetTask();
    pursuit.AddTaskProgress(task.Type, task.Count, true);
    auto* notice = Windows().GetView<game::MissionPursuitNoticeWindowView>(UIId::MissionPursuitNotice);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(Wait([&] { return notice->IsBusy(); }));
    game->App().StepSeconds(1.3);
    shot = Shot("notice");
    EXPECT_GT(Ink(shot, RectOf(notice->GetBanner()->GetDescTmpu())), 50) << "the notice's text";
    EXPECT_GT(Colour(shot, RectOf(notice->GetBanner()->GetIconImg())), 200) << "its task's picture";
    EXPECT_GT(Colour(shot, RectOf(notice->GetBanner()->GetClaimedRect())), 200) << "its reached mark";
    ASSERT_TRUE(Wait([&] { return !notice->IsBusy(); }));

    // The window shows what it read when it opened: the player opens it again from the entry.
    Click(view->GetCloseBtn());
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::MissionPursuit); }));
    ShowEntry(home->GetMissionPursuitRect());
    Click(home->GetMissionPursuitRect());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::MissionPursuit); }));
    game::MissionPursuitTaskNode* reached = view->ShownRows()[0];
    EXPECT_TRUE(reached->GetClaimRect()->gameObject()->ActiveInHierarchy());
    shot = Shot("claimable");
    EXPECT_GT(Ink(shot, RectOf(reached->GetClaimTmpu())), 30) << "the claim label";
    Click(reached->GetRoot());
    EXPECT_TRUE(pursuit.GetStageTasks(0)[0].Claimed);
    game->App().StepSeconds(0.6);
    Shot("claim_flying");
    ASSERT_TRUE(Wait([&] { return !view->IsClaimRunning(); }));
    shot = Shot("claimed");
    EXPECT_GT(Colour(shot, RectOf(reached->GetClaimedGo())), 100) << "the claimed mark";
}

}  // namespace

namespace {

TEST_F(MissionPursuitWindowTest, TheLastStagesClaimOpensItsBoxAndTheEndedEventAsksBeforeTheFinalPrizeIsLeft) {
    if (!Ready()) return;
    game::MissionPursuitMgr& pursuit = game::MissionPursuitMgr::GetInstance();
    game->App().Clock().SetUtcNow(engine::DateTime(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc));
    pursuit.TryStart();
    ASSERT_TRUE(pursuit.IsActive());
    // What weeks of play would have left: every task reached, the first three stages and all but
    // the last task of stage 4 claimed.
    for (int s = 0; s < pursuit.GetStageCount(); ++s)
        for (const auto& task : pursuit.GetStageTasks(s)) pursuit.AddTaskProgress(task.Type, task.Count, false);
    std::vector<game::PropConfig> paid;
    for (int s = 0; s < pursuit.GetStageCount(); ++s) {
        const int tasks = static_cast<int>(pursuit.GetStageTasks(s).size());
        for (int t = 0; t < tasks - (s == 3 ? 1 : 0); ++t) ASSERT_TRUE(pursuit.ClaimTask(s, t));
        pursuit.ClaimStage(s, paid);
    }
    game->App().Step(2);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    ShowEntry(home->GetMissionPursuitRect());
    Click(home->GetMissionPursuitRect());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::MissionPursuit); }));
    game::MissionPursuitWindowView* view = View();
    ASSERT_EQ(view->SelectedPage(), 3);
    game::MissionPursuitTaskNode* last = view->ShownRows().back();
    Click(last->GetRoot());
    game->App().StepSeconds(1.45);
    engine::Image2D shot = Shot("box_opened");
    EXPECT_TRUE(view->GetBox(3)->IsOpened());
    EXPECT_GT(Colour(shot, RectOf(view->GetBox(3)->GetBoxImg())), 300) << "the opened box";
    ASSERT_TRUE(Wait([&] { return !view->IsClaimRunning(); }));
    shot = Shot("final_claim");
    ASSERT_TRUE(view->GetClaimFinalRect()->gameObject()->ActiveInHierarchy());
    EXPECT_GT(Colour(shot, RectOf(view->GetClaimFinalBtn())), 2000) << "the final claim button";
    EXPECT_EQ(view->SelectedPage(), 3);

    // The event ends with the prize unclaimed: closing asks first.
    game->App().Clock().SetUtcNow(engine::DateTime(2026, 1, 9, 8, 0, 1, engine::DateTimeKind::Utc));
    Click(view->GetCloseBtn());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::MissionPursuitQuit); }));
    shot = Shot("quit");
    game::UIViewBase* quit = Windows().GetCtrl(UIId::MissionPursuitQuit)->GetView();
    for (const char* text : {"main_rect/tittle/tittle_tmpu", "main_rect/desc_rect/desc_tmpu", "main_rect/quit_btn/quit_tmpu",
                             "main_rect/stay_btn/stay_tmpu"})
        EXPECT_GT(Ink(shot, engine::RectTransform::Of(quit->transform()->Find(text))->ScreenRect()), 60) << text;
    Click(quit->transform()->Find("main_rect/stay_btn"));
    ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::MissionPursuitQuit); }));
    EXPECT_TRUE(Windows().IsUIOpen(UIId::MissionPursuit));

    Click(view->GetClaimFinalBtn());
    EXPECT_TRUE(pursuit.IsFinalClaimed());
    EXPECT_FALSE(pursuit.IsActive());
    ASSERT_TRUE(Wait([&] { return ReadyOpen(UIId::CommonShowBoxAwards); }));
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::MissionPursuit); }));
    game->App().StepSeconds(1.6);  // the prize's items spread above the box
    Shot("final_awards");
}

}  // namespace

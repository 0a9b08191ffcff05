// The way from the home tab into the scene-build window (the scene's opening talk once), and the
// scene-building guide a new player is taken through once, played by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/ui/windows/SceneBuildWindowViews.h"
#include "game/views/level/GuideWindowView.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/homeviews/HomePageFixture.h"
#include "tests/game/scenebuild/SceneBuildFixture.h"

namespace homeviews {
namespace {

using game::GuideDir;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// A scene-build window with a column of build task buttons. A tap on a task's background builds it
// when a ticket is left (the task goes, the view is busy for a moment), else opens the ticket notice.
class FakeSceneBuildView : public game::SceneBuildView {
public:
    // These counters are static because the component registry, not the test, creates the view: a
    // test sets them before the window opens, and OnInit reads Tasks at that moment. The fixture
    // puts back 3, 0 and 0 for each test.
    static inline int Tasks = 3;
    static inline int Tickets = 0;
    static inline int Built = 0;
    // Updates during which IsBuilding stays true after a build, counted down by OnUpdate. A wait
    // for the next guide step has to outlast it.
    static constexpr int BusyFrames = 20;

    void OnInit() override {
        game::SceneBuildView::OnInit();
        auto* root = engine::RectTransform::Of(transform());
        for (int i = 0; i < Tasks; ++i) {
            engine::GameObject* task = engine::GameObject::CreateWith<engine::RectTransform>("task" + std::to_string(i));
            auto* rect = engine::RectTransform::Ensure(task);
            rect->SetParent(root, false);
            rect->SetSizeDelta({160, 120});
            // With three tasks the centres are at x = -200, 0 and 200. Tasks 160 wide therefore
            // leave gaps of 40, so a tap at the centre of one cannot land on its neighbour.
            rect->SetAnchoredPosition({-200.0f + 200.0f * static_cast<float>(i), 100});
            task->AddComponent<engine::Image>();
            buttons_.emplace_back(task->AddComponent<game::SceneBuildTaskButton>());
            engine::GameObject* bg = engine::GameObject::CreateWith<engine::RectTransform>("bg");
            auto* bgRect = engine::RectTransform::Ensure(bg);
            bgRect->SetParent(rect, false);
            bgRect->SetSizeDelta({140, 100});
            bg->AddComponent<engine::Image>();
            // The handler holds the task weakly, so it does not depend on the task outliving it;
            // Build checks the pointer for null before hiding it.
            engine::WeakRef<engine::GameObject> built = task;
            game::ZEventListener::Get(bg)->OnClick = [this, built] { Build(built.Get()); };
        }
    }
    game::SceneBuildTaskButton* GetFirstTaskButton() override {
        // The buttons stand in creation order and a built task is inactive, so after task0 is
        // built this gives task1. Null means that no task is left.
        for (const auto& button : buttons_)
            if (game::SceneBuildTaskButton* b = button.Get(); b && b->gameObject()->ActiveSelf()) return b;
        return nullptr;
    }
    bool IsBuilding() const override { return busy_ > 0; }
    void OnUpdate() override {
        if (busy_ > 0) --busy_;
    }

private:
    void Build(engine::GameObject* task) {
        // Without a ticket the task stays active and neither Built nor busy_ changes, so the same
        // button remains the first one behind the notice.
        if (Tickets <= 0) {
            game::UIMgr::GetInstance().Open(UIId::NotEnoughBuildTicket, {});
            return;
        }
        --Tickets;
        ++Built;
        if (task) task->SetActive(false);
        // The task is hidden before the busy time starts, so GetFirstTaskButton already gives the
        // next task while IsBuilding is still true.
        busy_ = BusyFrames;
    }
    std::vector<engine::WeakRef<game::SceneBuildTaskButton>> buttons_;
    int busy_ = 0;
};

// A scene-build window whose view is not a scene-build view.
class OtherView : public game::MinimalView {};

// Fixture for the scene-build tests: it swaps the fake view in under the real view's registered
// name, so the window is opened the normal way but holds controllable tasks.
class HomeSceneGuideTest : public HomePageTest {
protected:
    HomeSceneGuideTest() {
        game::RegisterLevelViews();  // the guide window
        engine::ComponentRegistry::Instance().Register<FakeSceneBuildView>("SceneBuildView");
        FakeSceneBuildView::Tasks = 3;
        FakeSceneBuildView::Tickets = 0;
        FakeSceneBuildView::Built = 0;
        UseScene("");
        // Zero stands for a guide not yet taken; the tests below find 1 here once it has ended.
        LocalStore::SetInt(PrefKey::GuideSceneNum, 0);
        CloseAll();
        app.StepSeconds(0.5);
    }
    // The registry is a singleton that outlives the test, so the real view must be registered
    // again or later tests would get the fake one (or OtherView).
    ~HomeSceneGuideTest() override {
        engine::ComponentRegistry::Instance().Register<game::SceneBuildView>("SceneBuildView");
    }

    // The current scene "room_1", opened by the talk lines `talks` ("1,2": two lines).
    static void UseScene(const std::string& talks) {
        game::testing::SceneTables tables;
        tables.Room("room_1", {"sofa"});
        // Cell 7 of the scene row holds the ids of the opening talk's lines; an empty cell means
        // the button leads straight to the scene window.
        tables.scenes[0][7] = talks;
        tables.talks.push_back(game::testing::Row<game::TalkRowCells>({"1", "nora", "", "Nora", "", "", "Hello", "left"}));
        tables.talks.push_back(game::testing::Row<game::TalkRowCells>({"2", "theo", "", "Theo", "", "", "Hi", "right"}));
        game::SceneDataManager::GetInstance().LoadRows(tables.nodes, tables.scenes);
        game::TalkDataManager::GetInstance().LoadRows(tables.talks);
        game::MissionStatusManager::GetInstance().SetCurSceneName("room_1");
        // The mark for a talk already played is cleared here, so each call to UseScene makes the
        // scene's talk due again.
        game::MissionStatusManager::GetInstance().SetTalkBefore(0);
    }

    game::GuideWindowView* Guide() { return Windows().GetView<game::GuideWindowView>(UIId::Guide); }
    // Steps until the guide shows a step and its text has popped; null when none comes.
    game::GuideWindowView* NextGuideStep(double seconds = 3) {
        // The limit counts steps, 64 for each second asked: 3 gives 192 steps. The wait ends at
        // the first step that finds the guide window open, and does not tell a new guide step from
        // one that is still showing.
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            app.Step();
            if (Open(UIId::Guide)) {
                app.StepSeconds(0.5);
                return Guide();
            }
        }
        return nullptr;
    }
    void TapRect(const engine::RectTransform* rect) {
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // void function; the same holds for EnterScene.
        ASSERT_NE(rect, nullptr);
        Input().ClickAt(CentreOf(rect));
    }
    // Relies on the child named "bg" that the fake view gives each task; the result of the search
    // is used without a null check.
    static engine::RectTransform* Bg(game::SceneBuildTaskButton* task) {
        return engine::RectTransform::Of(engine::FindNode(task->gameObject(), "bg")->transform());
    }
    FakeSceneBuildView* SceneView() { return Windows().GetView<FakeSceneBuildView>(UIId::SceneBuild); }
    // Follows the guide over the scene-build button into the scene window.
    void EnterScene() {
        // Needs the home widgets on screen and GuideSceneNum at 0. It returns right after the tap,
        // before the scene window has had time to open, so callers must wait with NextGuideStep or
        // StepSeconds.
        home->TryStartSceneGuide();
        game::GuideWindowView* guide = NextGuideStep();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->Param().UI.Get(), home->GetSceneBuildBtn()->rectTransform());
        EXPECT_EQ(guide->Param().Dir, GuideDir::T);
        EXPECT_EQ(guide->Param().ShowText, "GuideScene1");
        EXPECT_FLOAT_EQ(guide->Param().TextOffset, 50);
        EXPECT_TRUE(home->IsSceneGuideRunning);
        TapRect(home->GetSceneBuildBtn()->rectTransform());
    }
    int Lives() { return game::PlayerData::GetPropCount(game::PropType::Life); }
};

TEST_F(HomeSceneGuideTest, TheGuidePointsAtEachFirstTaskAndEndsOnTheTicketNoticesContinue) {
    // Two tickets for three tasks: the first two taps build task0 and task1, and the third, on
    // task2, finds no ticket and opens the notice. That makes three task steps and a fourth on the
    // notice.
    FakeSceneBuildView::Tickets = 2;
    EnterScene();
    std::vector<std::string> pointedAt;
    for (int step = 0; step < 3; ++step) {
        game::GuideWindowView* guide = NextGuideStep();
        ASSERT_NE(guide, nullptr) << "step " << step;
        FakeSceneBuildView* scene = SceneView();
        ASSERT_NE(scene, nullptr);
        game::SceneBuildTaskButton* first = scene->GetFirstTaskButton();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(guide->Param().UI.Get(), Bg(first)) << "the frame is the button's background";
        // The guide is given two rects: UI is the part it frames, the background, and ShowUI is
        // the whole task button around it.
        EXPECT_EQ(guide->Param().ShowUI.Get(), engine::RectTransform::Of(first->transform()));
        pointedAt.push_back(first->gameObject()->Name());
        TapRect(Bg(first));
    }
    EXPECT_EQ(pointedAt, (std::vector<std::string>{"task0", "task1", "task2"}));
    EXPECT_EQ(FakeSceneBuildView::Built, 2);

    game::GuideWindowView* last = NextGuideStep();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(Open(UIId::NotEnoughBuildTicket));
    // The guide lifts what it frames out of the notice, so the frame is told by its name.
    engine::RectTransform* continueBtn = last->Param().UI.Get();
    ASSERT_NE(continueBtn, nullptr);
    EXPECT_EQ(continueBtn->gameObject()->Name(), "continue_btn");
    EXPECT_EQ(last->Param().Dir, GuideDir::B);
    // The guide already counts as done when its last step appears, before the continue button is
    // tapped.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GuideSceneNum), 1);
    EXPECT_FALSE(home->IsSceneGuideRunning);

    const int lives = Lives();
    TapRect(continueBtn);
    app.StepSeconds(1);
    EXPECT_EQ(Lives(), lives - 1) << "the level starts with a life";
    EXPECT_FALSE(Open(UIId::Level)) << "straight into the level, not its start window";

    // GuideSceneNum is 1 by now, so a new start must show nothing during the 64 steps waited.
    home->TryStartSceneGuide();
    EXPECT_EQ(NextGuideStep(1), nullptr) << "the guide runs once";
}

TEST_F(HomeSceneGuideTest, WithoutALifeTheContinueOnlyClosesTheNotice) {
    // One task and no ticket, so the very first tap on a task opens the notice; with no life
    // either, its continue cannot start a level.
    FakeSceneBuildView::Tasks = 1;
    SetOwned(game::PropType::Life, 0);
    EnterScene();
    game::GuideWindowView* guide = NextGuideStep();
    ASSERT_NE(guide, nullptr);
    TapRect(Bg(SceneView()->GetFirstTaskButton()));
    game::GuideWindowView* last = NextGuideStep();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(Open(UIId::NotEnoughBuildTicket));
    TapRect(last->Param().UI.Get());
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::NotEnoughBuildTicket));
    EXPECT_FALSE(Open(UIId::Level)) << "the notice's own continue did not run";
    EXPECT_TRUE(Open(UIId::SceneBuild));
    EXPECT_EQ(Lives(), 0);
}

TEST_F(HomeSceneGuideTest, TheGuideEndsWhenTheTasksRunOutOrThereIsNoSceneView) {
    FakeSceneBuildView::Tasks = 1;
    FakeSceneBuildView::Tickets = 5;
    EnterScene();
    ASSERT_NE(NextGuideStep(), nullptr);
    TapRect(Bg(SceneView()->GetFirstTaskButton()));
    // Two seconds are 128 steps, well past the 20 busy updates, so a guide step delayed by the
    // build would still be seen.
    EXPECT_EQ(NextGuideStep(2), nullptr) << "no task left, no notice: nothing more to point at";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GuideSceneNum), 1);
    EXPECT_FALSE(home->IsSceneGuideRunning);

    CloseAll();
    // The home widgets slid away on the way into the scene, and EnterScene has to tap a button
    // among them again.
    ShowHomeWidgets();
    // From here the window opens with a view that offers no task buttons, so the guide has to end
    // after its step on the home button. The fixture's destructor undoes this registration.
    engine::ComponentRegistry::Instance().Register<OtherView>("SceneBuildView");
    // The first half of the test left 1 here, which would keep the guide from starting a second
    // time.
    LocalStore::SetInt(PrefKey::GuideSceneNum, 0);
    EnterScene();
    app.StepSeconds(2);
    EXPECT_TRUE(Open(UIId::SceneBuild));
    EXPECT_FALSE(Open(UIId::Guide));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GuideSceneNum), 1);
    EXPECT_FALSE(home->IsSceneGuideRunning);
}

TEST_F(HomeSceneGuideTest, TheScenesOpeningTalkPlaysOnceBeforeTheSceneWindow) {
    struct Case {
        std::string talks;
        bool talk;
    };
    for (const Case& c : {Case{"", false}, Case{"1,2", true}}) {
        SCOPED_TRACE(c.talks);
        UseScene(c.talks);
        // The second visit runs without another UseScene, so the played mark from the first is
        // still set. With "1,2" visit 0 shows the talk and visit 1 goes straight to the scene.
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            Tap(home->GetSceneBuildBtn());
            app.StepSeconds(0.3);
            EXPECT_FALSE(Open(UIId::SceneBuild)) << "the home widgets slide away first";
            // Together with the 0.3 s above this makes 0.8 s after the tap, by which time the
            // widgets are gone and one of the two windows must be open.
            app.StepSeconds(0.5);
            const bool talking = c.talk && visit == 0;
            EXPECT_EQ(Open(UIId::SceneBuild_Talk), talking);
            EXPECT_EQ(Open(UIId::SceneBuild), !talking);
            if (talking) {
                app.StepSeconds(1);
                Tap(engine::FindNode(Windows().GetCtrl(UIId::SceneBuild_Talk)->GetView()->gameObject(),
                                     "top_rect/top_black_go/skip_tmpu")
                        ->transform());
                app.StepSeconds(2);
                EXPECT_FALSE(Open(UIId::SceneBuild_Talk));
                EXPECT_TRUE(Open(UIId::SceneBuild)) << "the scene opens after the talk";
            }
            CloseAll();
            ShowHomeWidgets();
        }
        // A scene without talk lines leaves the mark at 0 even after two visits; only a talk that
        // really played sets it to 1.
        EXPECT_EQ(game::MissionStatusManager::GetInstance().TalkBefore(), c.talk ? 1 : 0);
    }
}

}  // namespace
}  // namespace homeviews

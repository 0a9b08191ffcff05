/*
 * Drives the window manager through whole window lives: load, open, animate, close, unload and
 * load again. Test controllers and views record the calls they get, and the tests compare those
 * records with the state of the manager and the root, such as input blocks, background requests,
 * back key list and logs. Open and Close report by their return value whether the request was
 * accepted; an animated close ends some frames later, so tests step the app before they look at
 * the result. Animation lengths and the init failure are set through static members of the test
 * classes, before the call they should affect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "game/core/CoroutineHost.h"
#include "game/core/GlobalCoroutineHost.h"
#include "tests/game/ui/UiTestWindows.h"

using engine::Args;
using engine::LogLevel;
using game::UIId;
using uitest::TestWindowCtrl;
using uitest::TestWindowView;

namespace {

// The root has to exist before a window is opened, and one frame has to pass before the manager
// gets its updates, so both happen in the constructor.
class UIMgrTest : public uitest::UiSystemTest {
protected:
    UIMgrTest() {
        root = MakeRoot();
        app.Step();  // the update dispatcher made in the first frame ticks the manager from now on
    }

    int Blocks() const { return root->GetBlockCount(); }
    // The manager fills the list in id order, not in the order of opening, so expected lists in
    // these tests are written by id.
    std::vector<UIId> OpenIds() {
        std::vector<UIId> ids;
        Mgr().GetOpenUIs(&ids);
        return ids;
    }

    game::UIRoot* root = nullptr;
};

TEST_F(UIMgrTest, AWindowLoadsOnceAndOpensAgainWithoutASecondInit) {
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    TestWindowView* view = View(UIId::Pause);
    ASSERT_NE(view, nullptr);
    // The order matters: parts are found first, then the window is sized and its texts are set,
    // and the open step comes last, on a finished window.
    EXPECT_EQ(view->Calls, (std::vector<std::string>{"init", "size", "texts", "open"}));
    engine::Button* close = view->GetCloseBtn();
    ASSERT_NE(close, nullptr);

    // A repeated Open is refused before the controller hears of it, so arguments given with the
    // second call are lost.
    EXPECT_FALSE(Mgr().Open(UIId::Pause, {}));
    EXPECT_TRUE(logs.Contains("UIMgr._open failed, uiid Pause has been opend"));
    EXPECT_EQ(Ctrl(UIId::Pause)->Opens.size(), 1u) << "the controller is not asked again";

    ASSERT_TRUE(Mgr().Close(UIId::Pause));
    EXPECT_FALSE(IsOpen(UIId::Pause));
    EXPECT_FALSE(view->GetCanvas()->Enabled()) << "a closed window stays loaded, hidden";
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    EXPECT_EQ(View(UIId::Pause), view);
    EXPECT_EQ(view->Count("init"), 1);
    EXPECT_EQ(view->Count("open"), 2);
    EXPECT_EQ(view->Count("close"), 1);
    EXPECT_EQ(view->GetCloseBtn(), close) << "widget caches survive between openings";
    EXPECT_TRUE(view->GetCanvas()->Enabled());
}

TEST_F(UIMgrTest, ArgumentsReachTheControllerAsGiven) {
    ASSERT_TRUE(Mgr().Open(UIId::Level, {}));
    // This refers to an element inside Opens, so it is read before the next Open adds another
    // entry.
    const Args& none = Ctrl(UIId::Level)->Opens.back();
    EXPECT_EQ(none.Size(), 0);
    EXPECT_EQ(none.GetInt(0), 0);
    EXPECT_FALSE(none.GetBool(1));
    EXPECT_EQ(none.GetString(2), "");
    // Without this close the next Open would be refused as already open and its arguments would
    // never reach the controller.
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::Level));

    ASSERT_TRUE(Mgr().Open(UIId::Level, {1, 12}));
    const Args& some = Ctrl(UIId::Level)->Opens.back();
    EXPECT_EQ(some.GetInt(0), 1);
    EXPECT_EQ(some.GetInt(1), 12);
    EXPECT_EQ(some.GetInt(2), 0) << "a missing position reads as its default";
    EXPECT_EQ(some.GetEnum<UIId>(3), UIId::None);
}

TEST_F(UIMgrTest, RefusalsAreLoggedAndChangeNothing) {
    // Rate gets a template whose object has no view component, and Sign gets one with a view of
    // another class than its controller expects.
    templateFiles = {{"UI_RATE", "UI_NOTICE_NODE"}, {"UI_SIGN", "UI_TEST_OTHER_WINDOW"}, {"UI_QUIT_LEVEL", ""}};
    struct Case {
        UIId id;
        LogLevel level;
        std::string text;
    };
    const Case cases[] = {
        {UIId::None, LogLevel::Error, "UIMgr._open failed, uiid None has no ctrl"},
        {UIId::Victory, LogLevel::Error, "UIMgr._open failed, uiid Victory has no ctrl"},
        {UIId::QuitLevel, LogLevel::Error, "UIMgr._loadUI failed, load res failed, res name UI_QUIT_LEVEL"},
        {UIId::Rate, LogLevel::Error,
         "UIMgr._loadUI failed, UIViewBase component not found on the ui gameobject:notice_node, uiid Rate"},
        {UIId::Sign, LogLevel::Error,
         "UIMgr._loadUI failed, view uitest::TestOtherView is not a uitest::TestWindowView, uiid Sign"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.id));
        EXPECT_FALSE(Mgr().Open(c.id, {}));
        EXPECT_EQ(logs.Count(c.level, c.text), 1);
        EXPECT_FALSE(Mgr().IsUIOpen(c.id));
        // None and Victory have no controller at all, so there is no view to ask about. The others
        // have one, and a failed load must leave it without a view.
        if (game::UICtrlBase* ctrl = Mgr().GetCtrl(c.id)) {
            EXPECT_EQ(ctrl->GetView(), nullptr);
        }
    }
    // The view's type is checked before the controller is asked to open, so a mismatch is never
    // seen by the controller.
    EXPECT_EQ(Ctrl(UIId::Sign)->Opens.size(), 0u);
    EXPECT_TRUE(OpenIds().empty());
    EXPECT_TRUE(Mgr().BgStack().empty());
    EXPECT_TRUE(Mgr().GoBackList().empty());
    EXPECT_EQ(root->GetBgRequestCount(), 0);

    // The loop above has already logged the IsUIOpen error for Victory once. Without clearing, the
    // count of 1 expected below would be 2.
    logs.Clear();
    EXPECT_FALSE(Mgr().Close(UIId::Victory));
    EXPECT_EQ(logs.Count(LogLevel::Error, "UIMgr._close failed, uiid Victory not registed"), 1);
    EXPECT_FALSE(Mgr().Close(UIId::Pause));
    EXPECT_EQ(logs.Count(LogLevel::Warning, "UIMgr._close failed, ui Pause is closed, no need to close again"), 1);
    EXPECT_FALSE(Mgr().IsUIOpen(UIId::Victory));
    EXPECT_EQ(logs.Count(LogLevel::Error, "UIMgr.IsUIOpen failed, ui Victory not registed"), 1);

    // A template that can be read again later loads then.
    templateFiles.clear();
    EXPECT_TRUE(Mgr().Open(UIId::QuitLevel, {}));
}

TEST_F(UIMgrTest, AWindowWhoseSetUpFailsIsDroppedAndLoadsAgainLater) {
    TestWindowView::FailInit = true;
    EXPECT_FALSE(Mgr().Open(UIId::Rate, {}));
    // The flag is static and shared by all test views, so it has to be cleared before the next
    // Open or that one would fail too.
    TestWindowView::FailInit = false;
    EXPECT_EQ(logs.Count(LogLevel::Error, "UIMgr._loadUI failed, a part is missing, uiid Rate"), 1);
    EXPECT_FALSE(Mgr().IsUIOpen(UIId::Rate));
    EXPECT_EQ(Mgr().GetCtrl(UIId::Rate)->GetView(), nullptr) << "no half-built view is kept";
    app.Step();
    EXPECT_TRUE(Mgr().Open(UIId::Rate, {}));
    EXPECT_EQ(Ctrl(UIId::Rate)->View()->Count("init"), 1) << "the next open builds it whole";
}

TEST_F(UIMgrTest, ABusyWindowRefusesOpenAndCloseAndHoldsOneBlock) {
    // Frame counts are kept per window id in static maps and have to be set before the Open or
    // Close that uses them.
    TestWindowCtrl::OpenFrames[UIId::Level] = 3;
    TestWindowCtrl::CloseFrames[UIId::Level] = 3;
    ASSERT_TRUE(Mgr().Open(UIId::Level, {}));
    TestWindowCtrl* ctrl = Ctrl(UIId::Level);
    EXPECT_TRUE(ctrl->IsBusy);
    EXPECT_EQ(Blocks(), 1);
    EXPECT_FALSE(Mgr().Open(UIId::Level, {}));
    EXPECT_TRUE(logs.Contains("UIMgr._open failed, uiid Level has been opend")) << "open is tested before busy";
    // Open already counts the window as open while its animation runs, so Close gets past the
    // closed test and is stopped by the busy test instead.
    EXPECT_FALSE(Mgr().Close(UIId::Level));
    EXPECT_TRUE(logs.Contains("UIMgr._close failed, ui Level is busy"));
    app.Step(3);
    EXPECT_FALSE(ctrl->IsBusy);
    EXPECT_EQ(Blocks(), 0);

    // True means the close was accepted, not that it is finished: the window stays in the open
    // state and holds its block for three more frames.
    ASSERT_TRUE(Mgr().Close(UIId::Level));
    EXPECT_TRUE(IsOpen(UIId::Level)) << "open until the close animation ends";
    EXPECT_EQ(Blocks(), 1);
    EXPECT_FALSE(Mgr().Close(UIId::Level));
    app.Step(3);
    EXPECT_FALSE(IsOpen(UIId::Level));
    EXPECT_FALSE(ctrl->IsBusy);
    EXPECT_EQ(Blocks(), 0);
    // The refused Close during the animation must not reach the view, so a single close call is
    // recorded.
    EXPECT_EQ(View(UIId::Level)->Count("close"), 1);
}

TEST_F(UIMgrTest, AStateChangeDuringAWindowAnimationLeavesNoBlock) {
    TestWindowCtrl::OpenFrames[UIId::Level] = 10;
    TestWindowCtrl::CloseFrames[UIId::Level] = 10;
    TestWindowCtrl::OpenFrames[UIId::Shop] = 10;
    TestWindowCtrl::CloseFrames[UIId::Shop] = 10;
    ASSERT_TRUE(Mgr().Open(UIId::Shop, {}));
    // Shop has to finish its ten opening frames first, because a busy window refuses Close.
    app.Step(10);
    ASSERT_TRUE(Mgr().Open(UIId::Level, {}));
    ASSERT_TRUE(Mgr().Close(UIId::Shop));
    app.Step(2);
    // One block belongs to the opening Level and one to the closing Shop. Each busy window holds
    // its own, so the count is a sum and not a flag.
    ASSERT_EQ(Blocks(), 2);

    // What the state flow does: stop every task of the frame-task host, then close everything.
    game::CoroutineHost::GetInstance()->StopAll();
    // Neither animation reached its end, so the blocks and busy flags must be released by the stop
    // itself. A leftover block would keep the player from touching anything.
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(root->UIBlock->ActiveSelf());
    EXPECT_FALSE(Ctrl(UIId::Level)->IsBusy);
    EXPECT_FALSE(Ctrl(UIId::Shop)->IsBusy);
    EXPECT_TRUE(IsOpen(UIId::Level));
    EXPECT_TRUE(IsOpen(UIId::Shop)) << "a stopped close leaves the window open for the next close";

    // The closing task runs on the other host, apart from the one just stopped. Twelve frames
    // cover the ten of each close, which run side by side; one after the other they would need
    // twenty.
    game::GlobalCoroutineHost::GetInstance()->StartCoroutine(Mgr().CloseAllAnimated());
    app.Step(12);
    EXPECT_TRUE(OpenIds().empty());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(root->GetBgRequestCount(), 0);
    EXPECT_TRUE(Mgr().GoBackList().empty());

    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    TapBack();
    EXPECT_FALSE(IsOpen(UIId::Pause)) << "the back key works again";
}

TEST_F(UIMgrTest, TheBackKey) {
    struct Case {
        const char* name;
        std::vector<UIId> open;
        bool guide, block, lock, handled;
        std::vector<UIId> after;
    };
    // With nothing to close, the key opens Pause over Game or Quit over Main. Otherwise the latest
    // window with a rule decides: Background has no GoBack and is passed over, so Shop closes,
    // while Awards has false and ends the search with Shop still open.
    const Case cases[] = {
        {"game pauses", {UIId::Game, UIId::ShowFly}, false, false, false, false,
         {UIId::Game, UIId::Pause, UIId::ShowFly}},
        {"not during a level tutorial", {UIId::Game, UIId::ShowFly}, true, false, false, false,
         {UIId::Game, UIId::ShowFly}},
        {"home asks to quit", {UIId::Main, UIId::ShowFly}, false, false, false, false,
         {UIId::Main, UIId::Quit, UIId::ShowFly}},
        {"ignored while input is blocked", {UIId::Main, UIId::ShowFly}, false, true, false, false,
         {UIId::Main, UIId::ShowFly}},
        {"ignored while locked", {UIId::Game}, false, false, true, false, {UIId::Game}},
        {"closes the latest popup", {UIId::Game, UIId::Pause}, false, false, false, false, {UIId::Game}},
        {"unless its controller handles it", {UIId::Game, UIId::Pause}, false, false, false, true,
         {UIId::Game, UIId::Pause}},
        {"a window without a rule is passed over", {UIId::Shop, UIId::Background}, false, false, false, false,
         {UIId::Background}},
        {"a swallowing window stops it", {UIId::Shop, UIId::Awards}, false, false, false, false,
         {UIId::Shop, UIId::Awards}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (UIId id : c.open) ASSERT_TRUE(Mgr().OpenImmediately(id, {}));
        services->Guide = c.guide;
        Mgr().LockBackKey = c.lock;
        // Controllers outlive the closing of their windows, so the flag is written for each opened
        // window in every row and a value from an earlier row cannot carry over.
        for (UIId id : c.open) Ctrl(id)->HandleBack = c.handled;
        if (c.block) root->BlockInput();
        TapBack();
        // The block is lifted right after the tap, so it affects this row's key press and not the
        // next row.
        if (c.block) root->UnblockInput();
        EXPECT_EQ(OpenIds(), c.after);
        Mgr().LockBackKey = false;
        Mgr().CloseAllImmediately();
    }
}

TEST_F(UIMgrTest, TheBackgroundStaysUnderTheTopmostStackedWindow) {
    auto bgOrder = [&] { return root->BgCanvas->SortingOrder(); };
    ASSERT_TRUE(Mgr().Open(UIId::Level, {}));
    EXPECT_EQ(root->BgCanvas->SortingLayerName(), "UI9");
    // The background sits one order below its window: Level has sort 300, so 299.
    EXPECT_EQ(bgOrder(), 299);
    ASSERT_TRUE(Mgr().Open(UIId::BuyLives, {}));
    EXPECT_EQ(bgOrder(), 499);
    EXPECT_EQ(root->GetBgRequestCount(), 1) << "the background is raised once";
    // The colour is faded in over time, so it is compared after the fade had time to end.
    app.StepSeconds(0.4);
    EXPECT_EQ(root->ui_bg->GetColor(), game::UIRoot::NormalColor);

    ASSERT_TRUE(Mgr().Close(UIId::BuyLives));
    // Closing the upper window moves the background back under Level. The request count stays at 1
    // because the stack is not empty yet.
    EXPECT_EQ(bgOrder(), 299);
    EXPECT_EQ(root->GetBgRequestCount(), 1);
    ASSERT_TRUE(Mgr().Close(UIId::Level));
    EXPECT_EQ(root->GetBgRequestCount(), 0);
    app.StepSeconds(0.15);
    EXPECT_EQ(root->ui_bg->GetColor(), game::UIRoot::ClearColor);
    EXPECT_TRUE(Mgr().BgStack().empty());
}

TEST_F(UIMgrTest, AHeldBackgroundOnlyMoves) {
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::BuyLives, {}));
    // While this is set, emptying the stack does not give the request back, so the colour stays
    // and the next window takes over the same background without a flicker or a second request.
    Mgr().HoldBackground = true;
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::BuyLives));
    EXPECT_EQ(root->GetBgRequestCount(), 1);
    EXPECT_EQ(root->ui_bg->GetColor(), game::UIRoot::NormalColor);
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Level, {}));
    EXPECT_EQ(root->BgCanvas->SortingOrder(), 299);
    EXPECT_EQ(root->GetBgRequestCount(), 1);
    // The flag must be cleared before the last close, since that close is the one that returns the
    // request.
    Mgr().HoldBackground = false;
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::Level));
    EXPECT_EQ(root->GetBgRequestCount(), 0);
}

TEST_F(UIMgrTest, FullScreenWindowsHideTheHomeScreen) {
    std::vector<engine::Args> shown;
    int owner = 0;
    // The handler stores each event's arguments in a local vector. The address of owner serves as
    // its key and has to be the same in UnRegist.
    game::ZEventSystem::Regist(game::ZEventType::OnShowMain, &owner,
                               game::ZeventHandler(&owner, [&](const Args& a) { shown.push_back(a); }));
    ASSERT_TRUE(Mgr().Open(UIId::GraduateRank, {}));
    ASSERT_TRUE(Mgr().Open(UIId::Season, {}));
    ASSERT_TRUE(Mgr().Close(UIId::GraduateRank));
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    game::ZEventSystem::UnRegist(game::ZEventType::OnShowMain, &owner);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Size(), 2);
    // A missing argument reads as the given default, so passing true where false is expected makes
    // an absent argument fail the check too.
    EXPECT_FALSE(shown[0].GetBool(0, true));
    EXPECT_TRUE(shown[0].GetBool(1));
    EXPECT_FALSE(shown[1].GetBool(0, true));
    // Season's row has HideMain and no texture, which the second argument reports as false.
    EXPECT_FALSE(shown[1].GetBool(1, true));
    EXPECT_EQ(shown[2].Size(), 1);
    EXPECT_TRUE(shown[2].GetBool(0));
}

TEST_F(UIMgrTest, WindowsGoToTheirLayers) {
    // The parent and sorting layer follow from the row's layer: 11 gives Overlay, 9 gives UI9, 7
    // gives UI7 under the middle canvas and 1 gives UI1 under the back canvas. The order is the
    // row's sort value.
    struct Case {
        UIId id;
        const char* parent;
        const char* sortingLayer;
        int order;
        bool catcher;
    };
    for (const Case& c : {Case{UIId::DebugInfo, "root_rect", "Overlay", 100, true},
                          Case{UIId::Pause, "root_rect", "UI9", 300, true},
                          Case{UIId::Game, "middle_canvas", "UI7", 0, true},
                          Case{UIId::Background, "back_canvas", "UI1", 100, false}}) {
        SCOPED_TRACE(EnumName(c.id));
        ASSERT_TRUE(Mgr().Open(c.id, {}));
        TestWindowView* view = View(c.id);
        EXPECT_EQ(view->gameObject()->Parent()->Name(), c.parent);
        EXPECT_EQ(view->GetCanvas()->SortingLayerName(), c.sortingLayer);
        EXPECT_EQ(view->GetCanvas()->SortingOrder(), c.order);
        EXPECT_TRUE(view->GetCanvas()->OverrideSorting());
        EXPECT_EQ(static_cast<bool>(view->GR), c.catcher);
        if (c.catcher) {
            EXPECT_TRUE(view->GR->Enabled());
        }
        // The engine's raycast is what tells whether the window takes the pointer.
        const engine::Vector2 centre = view->GetCloseBtn()->GetComponent<engine::Image>()->rectTransform()->ScreenCenter();
        const auto hits = ui->Events().RaycastAll(centre);
        // The hits are searched for the close button's own object, because other graphics may lie
        // under the same point.
        const bool hit = std::any_of(hits.begin(), hits.end(), [&](const engine::RaycastResult& r) {
            return r.HitObject.Get() == view->GetCloseBtn()->gameObject();
        });
        EXPECT_EQ(hit, c.catcher);
        // Each window is closed before the next opens, so it cannot be in the way of the next
        // raycast.
        ASSERT_TRUE(Mgr().Close(c.id));
        if (c.catcher) {
            EXPECT_FALSE(view->GR->Enabled());
        }
    }
}

TEST_F(UIMgrTest, SafeAreaFitIsRepeatable) {
    // Top 50 and bottom 30 units of a 1280-unit root: 75 and 45 pixels of 1920.
    engine::Screen::SetSafeArea({0, 45, 1080, 1800});
    game::ScreenMetrics::UpdateSafeArea();
    ASSERT_TRUE(Mgr().Open(UIId::Shop, {}));
    auto* rect = engine::RectTransform::Of(View(UIId::Shop)->transform());
    EXPECT_EQ(View(UIId::Shop)->OriginOffsetMin, engine::Vector2(10, 20));
    // A unit is 1.5 pixels here, so 45 pixels are 30 units and 75 are 50. The bottom offset
    // becomes 20 + 30 = 50 and the top one -20 - 50 = -70; the sides stay at 10 and -10.
    EXPECT_EQ(rect->OffsetMin(), engine::Vector2(10, 50));
    EXPECT_EQ(rect->OffsetMax(), engine::Vector2(-10, -70));
    // Every fit starts from the stored template offsets, not from the current ones. Adding to the
    // current bottom of 50 would give 80 on the second run.
    View(UIId::Shop)->ApplySafeArea();
    Mgr().RefreshAllUISize();
    EXPECT_EQ(rect->OffsetMin(), engine::Vector2(10, 50));
    EXPECT_EQ(rect->OffsetMax(), engine::Vector2(-10, -70));
    // A row without a safe area keeps the template's offsets.
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    EXPECT_EQ(engine::RectTransform::Of(View(UIId::Pause)->transform())->OffsetMin(), engine::Vector2(10, 20));
}

TEST_F(UIMgrTest, ControllersListenOnlyWhileOpen) {
    auto dispatch = [] { game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, {}); };
    ASSERT_TRUE(Mgr().Open(UIId::Shop, {}));
    dispatch();
    ASSERT_TRUE(Mgr().Close(UIId::Shop));
    dispatch();
    ASSERT_TRUE(Mgr().Open(UIId::Shop, {}));
    dispatch();
    // The first and third events arrive. The count also shows that opening again does not register
    // twice, which would give 3.
    EXPECT_EQ(Ctrl(UIId::Shop)->Events, 2);
}

TEST_F(UIMgrTest, OpenWindowsAreUpdatedAndListedInIdOrder) {
    ASSERT_TRUE(Mgr().Open(UIId::Shop, {}));
    ASSERT_TRUE(Mgr().Open(UIId::Game, {}));
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    EXPECT_EQ(OpenIds(), (std::vector<UIId>{UIId::Game, UIId::Pause, UIId::Shop}));
    ASSERT_TRUE(Mgr().Close(UIId::Pause));
    // The count is taken after Pause has closed, so the two steps below are the difference. Pause
    // was open for no frame at all and must have no update.
    const int before = View(UIId::Shop)->Count("update");
    app.Step(2);
    EXPECT_EQ(View(UIId::Shop)->Count("update"), before + 2);
    EXPECT_EQ(View(UIId::Pause)->Count("update"), 0);
    // The given ids must cover every open window: with Shop left out of the list the answer is
    // false.
    EXPECT_TRUE(Mgr().HasOnlyUIsOpen({UIId::Game, UIId::Shop}));
    EXPECT_FALSE(Mgr().HasOnlyUIsOpen({UIId::Game}));
}

TEST_F(UIMgrTest, CloseAllAnimatedEndsWhenTheLastWindowHasClosed) {
    TestWindowCtrl::CloseFrames[UIId::Shop] = 5;
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Shop, {}));
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Pause, {}));
    bool done = false;
    // The coroutine reaches done through the lambda object, so the lambda is a named local that
    // lives until the task has ended. A temporary would be gone at the first resume.
    auto task = [&]() -> engine::Coroutine {
        co_await game::UIMgr::GetInstance().CloseAllAnimated();
        done = true;
    };
    game::GlobalCoroutineHost::GetInstance()->StartCoroutine(task());
    // StartCoroutine runs the task up to its first wait, so Pause, which has no close animation,
    // is already closed before a frame passes.
    EXPECT_FALSE(IsOpen(UIId::Pause));
    // Shop needs five frames: after three it is still open and the awaiting task still waits,
    // after seven both have ended.
    app.Step(3);
    EXPECT_FALSE(done);
    EXPECT_TRUE(IsOpen(UIId::Shop));
    app.Step(4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(IsOpen(UIId::Shop));
}

TEST_F(UIMgrTest, DestroyAllUnloadsAndTheNextOpenLoadsAgain) {
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    Mgr().RefreshAllTexts();
    // One call comes from loading the window and one from RefreshAllTexts.
    EXPECT_EQ(View(UIId::Pause)->Count("texts"), 2);
    Mgr().CloseAllImmediatelyAndDestroy();
    EXPECT_EQ(View(UIId::Pause), nullptr);
    app.Step();
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    EXPECT_EQ(View(UIId::Pause)->Count("init"), 1);
}

// Counts the frames it is updated in.
class FrameCounter : public engine::Cloneable<FrameCounter> {
public:
    int Frames = 0;
    void Update() override { ++Frames; }
};

TEST_F(UIMgrTest, AClosedWindowRunsNothingAndIsUnloadedOnceEnoughOthersHaveClosed) {
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Pause, {}));
    TestWindowView* first = View(UIId::Pause);
    ASSERT_NE(first, nullptr);
    auto* counter = first->gameObject()->AddComponent<FrameCounter>();
    app.Step(3);
    const int openFrames = counter->Frames;
    EXPECT_GT(openFrames, 0);
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::Pause));
    app.Step(3);
    EXPECT_EQ(counter->Frames, openFrames) << "a closed window runs nothing";
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Pause, {}));
    EXPECT_EQ(View(UIId::Pause), first) << "a window closed a moment ago opens again as it was";
    app.Step();
    EXPECT_GT(counter->Frames, openFrames) << "and runs again";
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::Pause));
    // Time alone does not unload a window: Pause is old enough after this, but still among the
    // kept ones until enough others have closed.
    app.StepSeconds(game::UIMgr::UnloadAfterSeconds);

    const UIId others[] = {UIId::Shop, UIId::BuyLives, UIId::Quit, UIId::Awards, UIId::Sign, UIId::Rate, UIId::QuitLevel};
    // Guards the indexing below if KeptClosedWindows is ever raised above the seven ids listed
    // here.
    ASSERT_GE(std::size(others), game::UIMgr::KeptClosedWindows);
    for (std::size_t i = 0; i < game::UIMgr::KeptClosedWindows; ++i) {
        // This is checked before the next window closes, so at index i exactly i others have
        // closed since Pause.
        EXPECT_EQ(View(UIId::Pause), first) << "still kept after " << i << " other windows closed";
        ASSERT_TRUE(Mgr().OpenImmediately(others[i], {}));
        ASSERT_TRUE(Mgr().CloseImmediately(others[i]));
    }
    // Unloading is looked at in the frame after the last close, when Pause is both old enough and
    // past the kept ones.
    app.Step();
    EXPECT_EQ(View(UIId::Pause), nullptr) << "unloaded once enough other windows closed after it a while later";
    EXPECT_NE(View(others[0]), nullptr) << "the windows closed since are kept";

    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Pause, {}));
    TestWindowView* fresh = View(UIId::Pause);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Calls, (std::vector<std::string>{"init", "size", "texts", "open"})) << "built fresh from its template";
    EXPECT_EQ(Ctrl(UIId::Pause)->Opens.size(), 3u) << "by the same controller";
    EXPECT_TRUE(fresh->GetCanvas()->Enabled());
    EXPECT_EQ(fresh->gameObject()->GetComponent<FrameCounter>(), nullptr);
}

TEST_F(UIMgrTest, AClosedWindowPastTheKeptOnesIsUnloadedWhenItsTimeComesWithoutAnotherClose) {
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Pause, {}));
    ASSERT_TRUE(Mgr().CloseImmediately(UIId::Pause));
    const UIId others[] = {UIId::Shop, UIId::BuyLives, UIId::Quit, UIId::Awards, UIId::Sign, UIId::Rate, UIId::QuitLevel};
    ASSERT_GE(std::size(others), game::UIMgr::KeptClosedWindows);
    for (std::size_t i = 0; i < game::UIMgr::KeptClosedWindows; ++i) {
        ASSERT_TRUE(Mgr().OpenImmediately(others[i], {}));
        ASSERT_TRUE(Mgr().CloseImmediately(others[i]));
    }
    app.Step();
    EXPECT_NE(View(UIId::Pause), nullptr) << "past the kept ones, but closed a moment ago";
    // The player stays at home: no window opens or closes meanwhile.
    app.StepSeconds(game::UIMgr::UnloadAfterSeconds + 1);
    EXPECT_EQ(View(UIId::Pause), nullptr) << "unloaded once its time has come";
    for (std::size_t i = 0; i < game::UIMgr::KeptClosedWindows; ++i)
        EXPECT_NE(View(others[i]), nullptr) << "the kept ones stay: " << i;
}

TEST_F(UIMgrTest, BindingsFindWidgetsByPathAndKind) {
    ASSERT_TRUE(Mgr().Open(UIId::Pause, {}));
    TestWindowView* view = View(UIId::Pause);
    ASSERT_NE(view->GetMainRect(), nullptr);
    EXPECT_EQ(view->GetMainRect()->gameObject()->Name(), "main_rect");
    ASSERT_NE(view->GetTitleTmpu(), nullptr);
    ASSERT_NE(view->GetIconGo(), nullptr);
    EXPECT_EQ(view->GetIconGo()->Name(), "icon_go");
    // Asking twice has to give the same object, since the view stores what it found the first
    // time.
    EXPECT_EQ(view->GetIconGo(), view->GetIconGo());
    // A path that is not in the template gives null and a log line with the path, so the caller
    // has to test the result.
    EXPECT_EQ(view->GetMissingImg(), nullptr);
    EXPECT_TRUE(logs.Contains("main_rect/missing_img"));
    // A child without the expected component gets one.
    EXPECT_NE(view->GetIconGo()->GetComponent<engine::RectTransform>(), nullptr);
}

}  // namespace

// The tutorial windows: the item hand follows its kind and leaves with the last item, the goal
// pointer steps on presses and fades, the prop and booster frames borrow and give back the
// other window's element and run its click, and the general step frames, lifts, places its text
// by side and ends only the way its record says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/views/level/GamePropNode.h"
#include "game/views/level/GameScreenMatch.h"
#include "game/views/level/GameScreenView.h"
#include "game/views/level/GuideEntityWindowView.h"
#include "game/views/level/GuideGoalWindowView.h"
#include "game/views/level/GuidePrePropWindowView.h"
#include "game/views/level/GuidePropWindowView.h"
#include "game/views/level/GuideWindowView.h"
#include "game/views/level/LevelStartView.h"
#include "game/views/level/PrePropNode.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {
namespace {

// Two kinds with different names, so a guide asked for one can be tried on a board that holds both
// or only the other.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCup = "family_cup_blue";

// Takes the place of the match so that a used hint leaves a trace a test can count, without any
// hint logic running.
class CountingMatch : public GameScreenMatch {
public:
    explicit CountingMatch(int& hints) : hints_(hints) {}
    // The counter is raised before the comparison, so the first call already makes it 1 and
    // returns true. The base version is not called.
    bool UseHintProp() override { return ++hints_ > 0; }

private:
    // Refers to the fixture's counter rather than holding one, so the fixture must outlive the
    // installed match.
    int& hints_;
};

class GuideTest : public LevelViewTest {
protected:
    // Members with initialisers are set before this body runs, so hints is already 0 when the
    // match binds to it.
    GuideTest() { GameScreenMatch::Install(std::make_unique<CountingMatch>(hints)); }
    ~GuideTest() override {
        // This body runs before the members are destroyed, so the match that refers to hints is
        // replaced while hints still exists.
        GameScreenMatch::Install(nullptr);
        // The lock lives in the window manager, not in the fixture. A test that stops at a failed
        // assertion with a guide open would otherwise hand a locked back key to whatever runs
        // next.
        Windows().SetBackKeyLocked(false);
    }

    // Enters the game scene first and then creates the entities from a level holding the given
    // kinds and counts. The goals list is only an argument the call needs; nothing here reads it
    // afterwards.
    void Board(std::vector<LevelEntityInfo> items) {
        Mgr().EnterGameScene(true);
        std::vector<LevelEntityInfo> goals;
        LevelData level = MakeLevel(40, {}, std::move(items));
        Mgr().CreateLevelEntities(&level, 0, 0, goals);
    }
    // Holds the button down for one frame and up for another, so that a window polling the input
    // in its step sees both states. A press therefore costs two frames, which matters to tests
    // that time a fade.
    void Press() {
        auto* input = app.App().GetSystem<engine::Input>();
        input->InjectMouseButton(0, true);
        app.Step();
        input->InjectMouseButton(0, false);
        app.Step();
    }
    // Calls the handler directly, with no pointer position or hit test, so it proves what a click
    // does but not that a tap would reach the node. The assertion returns from this helper only:
    // after a failure the calling test goes on.
    static void Click(engine::GameObject* node) {
        ZEventListener* listener = node ? node->GetComponent<ZEventListener>() : nullptr;
        ASSERT_TRUE(listener && listener->OnClick);
        listener->OnClick();
    }
    bool IsOpen(UIId id) { return Windows().IsUIOpen(id); }

    int hints = 0;
};

TEST_F(GuideTest, EntityHandFollowsItsKindAndClosesWhenNoneIsLeft) {
    Board({{kApple, 2}, {kCup, 3}});
    auto* view = OpenView<GuideEntityWindowView>(UIId::GuideEntity, {engine::Value(kApple)});
    ASSERT_NE(view, nullptr);
    app.Step();
    // Two passes for the two apples. The three cups stay on the board throughout, so the close
    // after the loop shows that the window counts its own kind and not whatever is left.
    for (int left = 2; left > 0; --left) {
        MatchEntity* target = view->Target();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->EntityName, kApple);
        EXPECT_TRUE(IsOpen(UIId::GuideEntity));
        // The item goes into the slot before the event is sent, because the hand chooses again on
        // that event. The next check runs without a frame in between, so the new choice must be
        // made inside the dispatch.
        Mgr().PutEntityInSlot(target);
        ZEventSystem::Dispatch(ZEventType::OnPickEntityOver, {});
        EXPECT_NE(view->Target(), target) << "the hand moves on";
        app.Step();
    }
    EXPECT_TRUE(StepUntilClosed(UIId::GuideEntity, 3));

    ASSERT_TRUE(Windows().Open(UIId::GuideEntity, {engine::Value("family_ghost_white")}));
    EXPECT_TRUE(StepUntilClosed(UIId::GuideEntity, 3)) << "a kind missing from the board closes at once";
}

TEST_F(GuideTest, EntityGuideForAKindMissingFromTheBoardEndsFullyClosed) {
    Board({{kCup, 3}});
    ASSERT_TRUE(Windows().Open(UIId::GuideEntity, {engine::Value(kApple)}));
    app.Step(3);
    // The view object outlives its closing, which is what lets the canvas, the raycaster and the
    // hand be inspected after the window has shut itself.
    auto* view = Windows().GetView<GuideEntityWindowView>(UIId::GuideEntity);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(IsOpen(UIId::GuideEntity));
    EXPECT_FALSE(view->GetCanvas()->Enabled()) << "the window is not drawn";
    ASSERT_NE(view->GR.Get(), nullptr);
    EXPECT_FALSE(view->GR->Enabled()) << "nothing is left catching taps";
    EXPECT_FALSE(view->Hand()->IsVisible());

    // Opens the same window for a kind that is on the board. The checks below go through the old
    // view pointer, so they rely on the second opening reusing that view.
    ASSERT_TRUE(Windows().Open(UIId::GuideEntity, {engine::Value(kCup)}));
    app.Step(3);
    EXPECT_TRUE(IsOpen(UIId::GuideEntity)) << "no close is left pending for the next opening";
    EXPECT_TRUE(view->GetCanvas()->Enabled());
}

TEST_F(GuideTest, GoalPointerShowsTheGoalThenTheTimerThenFadesOut) {
    auto* game = OpenView<GameScreenView>(UIId::Game);
    ASSERT_NE(game, nullptr);
    // The goals must exist before the pointer opens, since it takes its first position from a goal
    // node; the last part of this test shows it closing when there is none.
    game->BuildGoals({{kApple, 3}});
    app.StepSeconds(2);
    auto* view = OpenView<GuideGoalWindowView>(UIId::GuideGoal);
    ASSERT_NE(view, nullptr);
    const engine::Vector2 atGoal = view->GetGuidePosRect()->AnchoredPosition();
    Press();
    EXPECT_EQ(view->Step(), 1);
    EXPECT_NE(view->GetGuidePosRect()->AnchoredPosition(), atGoal) << "moved to the time display";
    // The second press moves Step from 1 to 2 and starts the fade. A third one during the fade
    // must leave it at 2, or the end could be triggered twice.
    Press();
    EXPECT_TRUE(view->Fading());
    Press();
    EXPECT_EQ(view->Step(), 2) << "presses are ignored while fading";
    // Two waits bracket the length of the fade: after 0.3 seconds the group still has some alpha,
    // and after 0.6 seconds the window is gone.
    app.StepSeconds(0.3);
    EXPECT_TRUE(IsOpen(UIId::GuideGoal));
    EXPECT_GT(view->GetGuideGroup()->Alpha(), 0.0f);
    app.StepSeconds(0.3);
    EXPECT_FALSE(IsOpen(UIId::GuideGoal));

    game->ClearGoals();
    ASSERT_TRUE(Windows().Open(UIId::GuideGoal, {}));
    EXPECT_TRUE(StepUntilClosed(UIId::GuideGoal, 3)) << "no goal node: closed at the first step";
}

// Three presses go past the second one, which starts the fade when the in-level screen is open.
// Here the window is still open a second later, so the fade depends on that screen.
TEST_F(GuideTest, GoalPointerWithoutTheInLevelScreenOnlyCountsPresses) {
    auto* view = OpenView<GuideGoalWindowView>(UIId::GuideGoal);
    app.Step();
    for (int i = 0; i < 3; ++i) Press();
    EXPECT_EQ(view->Step(), 3);
    app.StepSeconds(1);
    EXPECT_TRUE(IsOpen(UIId::GuideGoal));
}

TEST_F(GuideTest, PropFrameBorrowsTheButtonAndItsClickUsesThePropAfterClosing) {
    LocalStore::SetInt(PrefKey::CurLevel, 3);
    auto* game = OpenView<GameScreenView>(UIId::Game);
    GamePropNode* button = game->GetPropButton(PropType::Prop1);
    ASSERT_NE(button, nullptr);
    // Parent and world position are noted before the guide opens, because opening it moves the
    // button under another node.
    engine::Transform* home = button->transform()->Parent();
    const engine::Vector3 world = button->transform()->Position();
    Mgr().GuideRunning = true;

    auto* view = OpenView<GuidePropWindowView>(UIId::GuideProp, {engine::Value(PropType::Prop1)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(button->transform()->Parent(), view->GetHandPosRect());
    // Changing the parent recomputes the local position, so the world position is compared with a
    // small tolerance instead of exactly.
    EXPECT_NEAR(button->transform()->Position().x, world.x, 0.01f) << "it keeps its place on the screen";
    EXPECT_TRUE(button->GetFree());
    EXPECT_TRUE(EntityPicker::GetInstance().Paused);
    // The description box stays 50 units inside the window's sides.
    const float half = engine::RectTransform::Of(view->transform())->Size().x / 2;
    const engine::RectTransform* desc = view->GetDescRect();
    // The box's distance from the centre plus half its width must not pass the limit. In a window
    // 1080 wide, half is 540 and the limit 490, so a box 600 wide may stand at most 190 off
    // centre.
    EXPECT_LE(std::abs(desc->AnchoredPosition().x) + desc->Size().x / 2, half - 50 + 0.01f);

    // The click goes to the frame, not to the button inside it. No frame is stepped afterwards, so
    // closing, giving the button back and running its click must all be done when the handler
    // returns.
    Click(view->GetHandPosRect()->gameObject());
    EXPECT_FALSE(IsOpen(UIId::GuideProp));
    EXPECT_EQ(hints, 1) << "the prop is used by the button's own click";
    EXPECT_EQ(button->transform()->Parent(), home);
    EXPECT_FALSE(button->GetFree());
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
}

// No in-level screen is open here, so there is no button to borrow. The click on the frame then
// leaves the window open and picking paused, and only a close from outside ends the pause.
TEST_F(GuideTest, PropFrameWithoutAButtonKeepsPickingBlockedUntilClosedByOthers) {
    auto* view = OpenView<GuidePropWindowView>(UIId::GuideProp, {engine::Value(PropType::Prop3)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Borrowed(), nullptr);
    Click(view->GetHandPosRect()->gameObject());
    app.Step();
    EXPECT_TRUE(IsOpen(UIId::GuideProp));
    EXPECT_TRUE(EntityPicker::GetInstance().Paused);
    Windows().Close(UIId::GuideProp);
    EXPECT_TRUE(StepUntilClosed(UIId::GuideProp));
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
}

// However the tutorial is closed, the tile's own click picks the owned booster once; a booster
// picked already stays picked when the tutorial opens again.
TEST_F(GuideTest, BoosterFramePicksTheBoosterOnCloseAndGivesTheTileBack) {
    LocalStore::SetInt(PrefKey::CurLevel, 11);
    // The booster has to be owned: a click on a tile with none left opens the purchase window
    // instead of selecting it.
    PlayerData::AddProp(PropType::PreProp1, 2, RewardReason::None);
    auto* level = OpenView<LevelView>(UIId::Level, {engine::Value(LevelMode::Normal), engine::Value(11)});
    auto* start = dynamic_cast<LevelStartView*>(level);
    ASSERT_NE(start, nullptr);
    PrePropNode* tile = start->GetPrePropNode(PropType::PreProp1);
    ASSERT_NE(tile, nullptr);
    engine::Transform* home = tile->transform()->Parent();
    ASSERT_FALSE(tile->IsSelected());

    // The three nodes are the button, the background and the frame. Only the first pass starts
    // with the tile unselected; the other two start with it selected, and since a tile's click is
    // a toggle, they would catch a close that clicks it again and turns it off.
    for (const char* way : {"desc_rect/continue_btn", "bg_close_go", "arrow_pos_rect"}) {
        SCOPED_TRACE(way);
        // Opening the level window at level 11 can bring up this same tutorial by itself, so any
        // open one is closed before the pass opens its own.
        Windows().CloseImmediately(UIId::GuidePreProp);
        auto* view = OpenView<GuidePrePropWindowView>(UIId::GuidePreProp, {engine::Value(PropType::PreProp1)});
        ASSERT_EQ(view->Borrowed(), tile);
        EXPECT_EQ(tile->transform()->Parent(), view->GetArrowPosRect());
        EXPECT_TRUE(tile->IsFree());
        // The tile must not catch taps while it lies in the frame, and the flag has to be back on
        // at the end or the tile would stay dead in the level window.
        EXPECT_FALSE(tile->gameObject()->GetComponent<engine::Image>()->RaycastTarget());
        Click(engine::FindNode(view->gameObject(), way));
        ASSERT_TRUE(StepUntilClosed(UIId::GuidePreProp));
        EXPECT_TRUE(tile->IsSelected()) << "the booster is not picked once the tutorial has closed";
        EXPECT_EQ(tile->transform()->Parent(), home);
        EXPECT_FALSE(tile->IsFree());
        EXPECT_TRUE(tile->gameObject()->GetComponent<engine::Image>()->RaycastTarget());
    }
}

TEST_F(GuideTest, BoosterFrameWithoutTheLevelStartWindowBorrowsNothing) {
    auto* view = OpenView<GuidePrePropWindowView>(UIId::GuidePreProp, {engine::Value(PropType::PreProp1)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Borrowed(), nullptr);
    Click(engine::FindNode(view->gameObject(), "desc_rect/continue_btn"));
    EXPECT_TRUE(StepUntilClosed(UIId::GuidePreProp));
    // The window is asked about only when a controller for it exists; without one it counts as
    // closed. This is the window a stray tile click would open when no booster is owned.
    EXPECT_EQ(Windows().GetCtrl(UIId::BuyProp) ? Windows().IsUIOpen(UIId::BuyProp) : false, false)
        << "no booster click ran";
}

// The general step over a 200 x 100 element that counts its own clicks.
class GuideStepTest : public GuideTest {
protected:
    // Places the element under the UI root and sets size and position after that, so both are in
    // the root's space. The parent is remembered so tests can check that a lifted element comes
    // back to it.
    GuideStepTest() {
        target = engine::GameObject::Create("target");
        targetRect = engine::RectTransform::Ensure(target);
        targetRect->SetParent(UIRoot::GetInstance()->RootTransform.Get(), false);
        targetRect->SetSizeDelta({200, 100});
        targetRect->SetAnchoredPosition({100, -200});
        home = targetRect->Parent();
        ZEventListener::Get(target)->OnClick = [this] { ++ownClicks; };
    }
    // Takes the record by value and overwrites its UI field, so the caller's copy stays as it was.
    // The half second lets the opening animation finish, because the tests read final positions,
    // scale and alpha.
    GuideWindowView* Open(GuideParam param) {
        param.UI = targetRect;
        EXPECT_TRUE(Windows().Open(UIId::Guide, param.MakeArgs()));
        app.StepSeconds(0.5);
        return Windows().GetView<GuideWindowView>(UIId::Guide);
    }
    // Null until a step with text has created the box. The box can also remain, hidden, after a
    // later step without text, so a result here does not prove that an OK button is showing.
    engine::GameObject* Ok(GuideWindowView* view) {
        return view->TextBox() ? view->TextBox()->GetOkBtn()->gameObject() : nullptr;
    }

    engine::GameObject* target = nullptr;
    engine::RectTransform* targetRect = nullptr;
    engine::Transform* home = nullptr;
    int ownClicks = 0;
};

TEST_F(GuideStepTest, FrameClickClosesThenRunsTheElementsClickAndPutsItBack) {
    GuideWindowView* view = Open({});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Windows().LockBackKey);
    EXPECT_EQ(targetRect->Parent(), view->GetShowRect()) << "lifted above the dim";
    EXPECT_TRUE(view->GetGuideRect()->gameObject()->ActiveSelf());
    EXPECT_TRUE(view->GetBlockGo()->ActiveSelf());
    EXPECT_NEAR(view->GetBgImg()->GetColor().a, 210.0f / 255.0f, 1e-4);
    Click(view->GetGuideRect()->gameObject());
    EXPECT_FALSE(IsOpen(UIId::Guide));
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(targetRect->Parent(), home);
    EXPECT_FALSE(Windows().LockBackKey);

    // The second step has its own action. The element's counter must stay at the 1 left by the
    // first step, while the action's counter goes to 1.
    int acts = 0;
    GuideParam withAct;
    withAct.ClickAct = [&acts] { ++acts; };
    view = Open(withAct);
    Click(view->GetGuideRect()->gameObject());
    EXPECT_EQ(acts, 1);
    EXPECT_EQ(ownClicks, 1) << "the step's action replaces the element's click";
}

TEST_F(GuideStepTest, RequireOkEndsOnlyByOkAndFreeGuideByAnyPress) {
    GuideParam ok;
    ok.RequireOK = true;
    ok.ShowText = "GuideEntityDesc";
    GuideWindowView* view = Open(ok);
    ASSERT_NE(Ok(view), nullptr);
    // Either form of refusal is accepted: no listener on the frame, or a listener whose handler is
    // empty.
    ZEventListener* frame = view->GetGuideRect()->gameObject()->GetComponent<ZEventListener>();
    EXPECT_TRUE(!frame || !frame->OnClick) << "the frame takes no click";
    Click(Ok(view));
    EXPECT_FALSE(IsOpen(UIId::Guide));
    // Pressing OK runs the element's own click as well, just as a click on the frame does in an
    // ordinary step.
    EXPECT_EQ(ownClicks, 1);

    GuideParam free;
    free.FreeGuide = true;
    view = Open(free);
    EXPECT_FLOAT_EQ(view->GetBgImg()->GetColor().a, 0.0f);
    EXPECT_FALSE(view->GetGuideRect()->gameObject()->ActiveSelf());
    EXPECT_FALSE(view->GetBlockGo()->ActiveSelf());
    EXPECT_EQ(targetRect->Parent(), home) << "nothing is lifted";
    EXPECT_FALSE(view->TextBox() && view->TextBox()->gameObject()->ActiveSelf()) << "no text: no box";
    EXPECT_EQ(UIRoot::GetInstance()->GetBlockCount(), 0) << "the open animation ended";
    // A free step has no visible frame to click, so the press is sent through the input system.
    Press();
    EXPECT_TRUE(StepUntilClosed(UIId::Guide, 3));
}

TEST_F(GuideStepTest, TextBoxStandsBelowOrAboveTheFrameBySide) {
    const float offset = 30;
    const struct {
        GuideDir dir;
        int side;  // -1: box top below the frame's bottom; 1: box bottom above its top; 0: box centre above it
    } cases[] = {{GuideDir::B, -1}, {GuideDir::LB, -1}, {GuideDir::RB, -1}, {GuideDir::T, 1},
                 {GuideDir::LT, 1}, {GuideDir::RT, 1},  {GuideDir::L, 0},   {GuideDir::R, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        GuideParam param;
        param.Dir = c.dir;
        param.ShowText = "GuideEntityDesc";
        param.TextOffset = offset;
        GuideWindowView* view = Open(param);
        ASSERT_NE(view->TextBox(), nullptr);
        const engine::RectTransform* frame = view->GetGuideRect();
        const engine::RectTransform* box = view->TextBox()->GetRoot();
        EXPECT_FLOAT_EQ(box->LocalScale().x, 1.0f) << "popped in";
        const float top = frame->AnchoredPosition().y + frame->Size().y / 2;
        const float bottom = frame->AnchoredPosition().y - frame->Size().y / 2;
        const float y = box->AnchoredPosition().y;
        const float t = box->Size().y;
        // Measures the distance on the side the box stands on. With a frame 100 high centred at
        // -200, top is -150 and bottom -250. A box 80 high gives 150 when centred at -440 below it
        // or at 40 above it; for L and R the centre itself is measured, so 0 gives 150.
        const float gap = c.side < 0 ? bottom - (y + t / 2) : c.side > 0 ? (y - t / 2) - top : y - top;
        // The distance is a fixed 120 plus the step's TextOffset, 150 here, whatever the side.
        EXPECT_NEAR(gap, 120 + offset, 0.01f);
        // The next pass opens the same window, so this one must be gone at once and not after a
        // closing animation.
        Windows().CloseImmediately(UIId::Guide);
    }
}

}  // namespace
}  // namespace game::testing

// The prop-unlock window: the gift flies after the close by any of its three ways, into the
// in-level button (locked until the first landing, then counting up to the stored stock) or to
// the home tab's play button (holding the home flow and shaking the button); it adds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/ActionWrapper.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/views/level/GamePropNode.h"
#include "game/views/level/GameScreenView.h"
#include "game/views/level/UnlockPropWindowView.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {
namespace {

// The reward fly window as far as the gift uses it: each flight is kept so the test lands its
// icons one by one.
class RecordingFlyView : public ShowFlyView {
public:
    // Copies the request into the log and swaps in a new handle whose RemainCount starts at the
    // icon count. Only the newest handle is kept here, so Land works on one flight at a time.
    std::shared_ptr<ShowFlyHandle> StartFly(const ShowFlyParam& param) override {
        flights.push_back(param);
        handle = std::make_shared<ShowFlyHandle>();
        handle->RemainCount = param.Count;
        return handle;
    }
    // Lands one icon of the newest flight: the arrival callback runs first and the count drops
    // after it, so during the callback RemainCount still includes the landing icon. At least one
    // flight must have been started, because back() on an empty vector is undefined.
    void Land() {
        flights.back().OnSingleArrive();
        --handle->RemainCount;
    }
    std::vector<ShowFlyParam> flights;
    std::shared_ptr<ShowFlyHandle> handle;
};

class UnlockPropTest : public LevelViewTest {
protected:
    // The recording view is registered before ShowFly is opened, since the name has to resolve to
    // it when the window's view is made. Opening it here also means the gift finds a fly window in
    // place in each test.
    UnlockPropTest() {
        engine::ComponentRegistry::Instance().Register<RecordingFlyView>("ShowFlyView");
        Windows().OpenImmediately(UIId::ShowFly, {});
        fly = Windows().GetView<RecordingFlyView>(UIId::ShowFly);
        // Both events go into one log, so a test can compare their order as well as their number.
        // A pause event reads as "hold" when its first argument is true and "free" when it is
        // false.
        for (ZEventType type : {ZEventType::OnPauseMainLoop, ZEventType::OnLevelBtnShake})
            ZEventSystem::Regist(type, this, ZeventHandler(this, [this, type](const engine::Args& args) {
                                     events.push_back(type == ZEventType::OnLevelBtnShake ? "shake"
                                                      : args.GetBool(0)                    ? "hold"
                                                                                           : "free");
                                 }));
    }
    // The handlers capture this fixture and the finder is set through a static call, so both are
    // dropped here; left in place, a later dispatch or lookup would reach a fixture or a node that
    // is gone.
    ~UnlockPropTest() override {
        ZEventSystem::UnRegist(ZEventType::OnPauseMainLoop, this);
        ZEventSystem::UnRegist(ZEventType::OnLevelBtnShake, this);
        UnlockPropWindowView::SetHomeTargetFinder(nullptr);
    }

    GameScreenView* OpenGame() { return OpenView<GameScreenView>(UIId::Game); }
    // The arguments are read by position: type, count, in-level flag, then the completion action,
    // which counts its runs in done. A failed ASSERT leaves only this helper, and the test body
    // carries on.
    void OpenUnlock(PropType type, int count, bool inLevel) {
        auto action = std::make_shared<const ActionWrapper<>>([this] { ++done; });
        ASSERT_TRUE(Windows().Open(UIId::UnlockProp, {engine::Value(type), engine::Value(count), engine::Value(inLevel),
                                                      engine::Value::Payload(action)}));
        app.Step(40);  // the open pop
    }
    // Runs the node's handler directly instead of sending a touch, so the input block plays no
    // part in whether the click gets through.
    void Click(const char* path) {
        auto* view = Windows().GetView<UnlockPropWindowView>(UIId::UnlockProp);
        ASSERT_NE(view, nullptr);
        ZEventListener* listener = ZEventListener::Get(engine::FindNode(view->gameObject(), path));
        ASSERT_TRUE(listener && listener->OnClick) << path;
        listener->OnClick();
    }
    int Blocks() { return UIRoot::GetInstance()->GetBlockCount(); }

    RecordingFlyView* fly = nullptr;
    std::vector<std::string> events;
    int done = 0;
};

// The stock already holds the gift before the window opens. With a stock of 5 and a gift of 3, the
// button must read 3, 4 and 5 as the icons land, which is stock - 3 + landed.
TEST_F(UnlockPropTest, InALevelTheButtonUnlocksAtTheFirstLandingAndCountsUpToTheStock) {
    LocalStore::SetInt(PrefKey::CurLevel, 9);
    PlayerData::AddProp(PropType::Prop4, 5, RewardReason::None);
    const int stock = PlayerData::GetPropCount(PropType::Prop4);
    GamePropNode* button = OpenGame()->GetPropButton(PropType::Prop4);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(fly, nullptr);

    OpenUnlock(PropType::Prop4, 3, true);
    EXPECT_TRUE(button->GetLockGo()->ActiveSelf()) << "locked until the gift arrives";
    EXPECT_TRUE(EntityPicker::GetInstance().Paused);
    Click("main_rect/continue_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::UnlockProp));
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
    // One flight carries all three icons; the count is in the request, not in the number of
    // flights.
    ASSERT_EQ(fly->flights.size(), 1u);
    const ShowFlyParam& p = fly->flights[0];
    EXPECT_EQ(p.Type, PropType::Prop4);
    EXPECT_EQ(p.Count, 3);
    EXPECT_TRUE(p.Big);
    EXPECT_EQ(p.Style, ShowFlyStyle::ScaleAndMove);
    EXPECT_FLOAT_EQ(p.Interval, 0.2f);
    EXPECT_FLOAT_EQ(p.MoveTime, 0.5f);
    EXPECT_FLOAT_EQ(p.ToScale.x, 0.4f);
    EXPECT_GT(Blocks(), 0) << "input stays blocked while icons fly";

    for (int landed = 1; landed <= 3; ++landed) {
        fly->Land();
        EXPECT_FALSE(button->GetLockGo()->ActiveSelf());
        EXPECT_EQ(button->GetPropCountTmpu()->GetText(), std::to_string(stock - 3 + landed));
        // Land lowers the count after its callback, so the window gets frames to notice that the
        // last icon is down before done is checked.
        app.Step(2);
        EXPECT_EQ(done, landed == 3 ? 1 : 0) << "the level goes on only after the last landing";
    }
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Prop4), stock) << "the window adds nothing";
    EXPECT_TRUE(events.empty());
}

// Expects one hold when the flight starts, one shake per landing and one release after the last,
// in that order. The finder hands out a bare node, which is all the flight needs as its target.
TEST_F(UnlockPropTest, OnTheHomeScreenTheFlightHoldsTheHomeFlowAndShakesTheLevelButton) {
    engine::GameObject* target = engine::GameObject::Create("play_btn");
    engine::RectTransform* targetRect = engine::RectTransform::Ensure(target);
    UnlockPropWindowView::SetHomeTargetFinder([targetRect] { return targetRect; });
    OpenUnlock(PropType::PreProp1, 3, false);
    EXPECT_FALSE(EntityPicker::GetInstance().Paused) << "outside a level the board is not touched";
    Click("bg_close_go");
    ASSERT_TRUE(StepUntilClosed(UIId::UnlockProp));
    ASSERT_EQ(fly->flights.size(), 1u);
    // The hold is logged before any icon has landed.
    EXPECT_EQ(events, std::vector<std::string>{"hold"});
    for (int i = 0; i < 3; ++i) fly->Land();
    app.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "shake", "shake", "shake", "free"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Blocks(), 0);
}

// The in-level flag is true but no Game window is open, so there is no button to fly to. The
// completion action must still run exactly once for each way of closing, or the flow waiting on it
// would stall.
TEST_F(UnlockPropTest, WithNowhereToLandNothingFliesAndEveryCloseEndsAtOnce) {
    for (const char* path : {"bg_close_go", "main_rect/close_btn", "main_rect/continue_btn"}) {
        SCOPED_TRACE(path);
        // Reset for each pass, while flights is left alone: it has to stay empty across all three
        // closes.
        done = 0;
        OpenUnlock(PropType::Prop2, 3, true);  // a level without its screen
        Click(path);
        ASSERT_TRUE(StepUntilClosed(UIId::UnlockProp));
        app.Step();
        EXPECT_TRUE(fly->flights.empty());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Blocks(), 0);
    }
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace game::testing

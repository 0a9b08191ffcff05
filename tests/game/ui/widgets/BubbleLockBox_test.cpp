/*
 * Tests a bubble button, two shaking lock widgets and a box that drops in and opens, by stepping
 * an app and reading the widgets' state after each step. The fixture supplies the text table and
 * counts the bubble's close events, so a test can tell what a click set off and in which order.
 * The lock test samples the rotation on every frame, while the box test registers its own sound
 * and skeleton and then checks which animation is current at chosen times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/widgets/CommonShakeLockSilverWidget.h"
#include "game/ui/widgets/CommonShakeLockWidget.h"
#include "game/ui/widgets/CommonShowBoxAwardsBox.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

namespace {

class BubbleLockBoxWidgetTest : public widgettest::WidgetTest {
protected:
    BubbleLockBoxWidgetTest() {
        // The table must be registered before a bubble looks up its key. The first row names the
        // columns, and "Visit" is the text the style test expects for Bubble_Visit.
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), app.DataDir());
        assets->RegisterBytes("Language", "key\ttexts\nBubble_Visit\tVisit\tVisiter\n");
        game::ZEventSystem::Regist(game::ZEventType::OnExcuteBubbleFuncOver, this,
                                   game::ZeventHandler(this, [this](const engine::Args&) { ++closes; }));
    }
    // The handler captures this fixture, so leaving it registered would let a later event call
    // into a destroyed object.
    ~BubbleLockBoxWidgetTest() override { game::ZEventSystem::UnRegist(game::ZEventType::OnExcuteBubbleFuncOver, this); }

    game::ShowFuncBubbleNode* MakeBubble() {
        auto* node = game::WidgetFactory::Make<game::ShowFuncBubbleNode>(game::PrefabName::UI_SHOW_FUNC_BUBBLE_NODE, canvas);
        node->Init();
        return node;
    }
    void Click(game::ShowFuncBubbleNode* node) { game::ZEventListener::Get(node->gameObject())->OnClick(); }

    // The lock's turn in degrees, in (-180, 180].
    static float Turn(game::CommonShakeLockWidget* lock) {
        // RotationZ may report a small backward turn as a large angle: 355 becomes -5, which lets
        // the wiggle test compare both directions with the same limits.
        const float z = lock->GetLockRect()->RotationZ();
        return z > 180 ? z - 360 : z;
    }

    int closes = 0;
};

TEST_F(BubbleLockBoxWidgetTest, BubbleStylesColourTheButtonAndTheLabel) {
    struct Case {
        int style;
        std::string game::ShowFuncBubbleNode::*sprite;  // null: the template's sprite stays
        std::string material;
    };
    const std::vector<Case> cases = {
        {1, &game::ShowFuncBubbleNode::RedSprite, "font_en SDF - red - outline - shadow"},
        {2, &game::ShowFuncBubbleNode::GreenSprite, "font_en SDF - green - outline - shadow"},
        {3, &game::ShowFuncBubbleNode::BlueSprite, "font_en SDF - blue - outline - shadow"},
        {4, nullptr, ""},
        {0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        game::ShowFuncBubbleNode* node = MakeBubble();
        auto* image = node->GetComponent<engine::Image>();
        // Read before SetParam, because the styles without a sprite of their own are compared with
        // what the template had.
        const std::string templateSprite = image->SpriteName();
        node->SetParam({c.style, "Bubble_Visit", nullptr});
        EXPECT_EQ(image->SpriteName(), c.sprite ? node->*c.sprite : templateSprite);
        EXPECT_EQ(node->GetShowFuncTmpu()->GetText(), game::CommonExtensions::WrapFontMaterial("Visit", c.material));
        // The line above would also pass if WrapFontMaterial returned its text unchanged. This one
        // requires a wrapped label to differ from the plain text, and an unwrapped one to equal
        // it.
        EXPECT_EQ(c.material.empty(), node->GetShowFuncTmpu()->GetText() == "Visit");
        EXPECT_TRUE(node->GetShowFuncTmpu()->AutoSize());
    }

    game::ShowFuncBubbleNode* keyless = MakeBubble();
    // A text that no table entry has, so any write to the label would show.
    keyless->GetShowFuncTmpu()->SetText("template");
    keyless->SetParam({1, "", nullptr});
    EXPECT_EQ(keyless->GetShowFuncTmpu()->GetText(), "template") << "no key leaves the label";
}

TEST_F(BubbleLockBoxWidgetTest, ABubbleClickClosesTheBubbleThenRunsTheActionGuarded) {
    // Switched on before the clicks, since the failing action further down is checked through the
    // log.
    game::GameLog::SetEnabled(true);
    engine::LogCapture logs;
    game::ShowFuncBubbleNode* node = MakeBubble();

    std::vector<std::pair<int, int>> seenByAct;  // closes and click feedbacks when the action ran
    // The action records both counters at the moment it runs, so {1, 1} proves that the close
    // event and the click feedback came first. Reading them after the click could not show the
    // order.
    node->SetParam({2, "Bubble_Visit", [&] { seenByAct.emplace_back(closes, services->Clicks); }});
    Click(node);
    EXPECT_EQ(seenByAct, (std::vector<std::pair<int, int>>{{1, 1}}));

    // The exception must stay inside the click: the bubble still closes, the feedback still
    // counts, and the message ends up in one error line.
    node->SetParam({2, "Bubble_Visit", [] { throw std::runtime_error("no target"); }});
    Click(node);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(services->Clicks, 2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Excute act failed, msg:no target"), 1);

    // Without an action the click still closes the bubble and gives its feedback.
    node->SetParam({2, "Bubble_Visit", nullptr});
    Click(node);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(services->Clicks, 3);
}

TEST_F(BubbleLockBoxWidgetTest, LocksWiggleTwiceWithinTheirTimeAndATapRestartsFromZero) {
    for (game::PrefabName name : {game::PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET, game::PrefabName::UI_COMMON_SHAKE_LOCK_SIVER_WIDGET}) {
        SCOPED_TRACE(game::EnumName(name));
        game::CommonShakeLockWidget* lock = name == game::PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET
                                                ? game::WidgetFactory::Make<game::CommonShakeLockWidget>(name, canvas)
                                                : game::WidgetFactory::Make<game::CommonShakeLockSilverWidget>(name, canvas);
        lock->Shake();
        float lowest = 0, highest = 0;
        int signChanges = 0;
        float last = 0;
        for (int frame = 0; lock->IsShaking(); ++frame) {
            // Bounds the loop, so a wiggle that never finishes fails here and does not hang the
            // run.
            ASSERT_LT(frame, 600) << "the wiggle never ends";
            app.Step();
            const float turn = Turn(lock);
            lowest = std::min(lowest, turn);
            highest = std::max(highest, turn);
            // Turns within half a degree of zero are ignored and leave `last` alone, so 4.3, 0.2,
            // -4.3 counts as one change. Two full swings go out and back twice, four half swings
            // in all, with three changes between them.
            if ((turn > 0.5f && last < -0.5f) || (turn < -0.5f && last > 0.5f)) ++signChanges;
            if (std::abs(turn) > 0.5f) last = turn;
        }
        // Frames sample the swing every 60 degrees of its phase, so peaks read 5 x sin 60 at least.
        EXPECT_GT(highest, 4.3f);
        EXPECT_LE(highest, game::CommonShakeLockWidget::ShakeDegrees + 0.01f);
        EXPECT_LT(lowest, -4.3f);
        EXPECT_GE(lowest, -game::CommonShakeLockWidget::ShakeDegrees - 0.01f);
        EXPECT_EQ(signChanges, 3) << "two full swings";
        EXPECT_NEAR(Turn(lock), 0, 0.01f);

        // Two swings at 60 degrees of phase per frame take 12 frames. The second tap comes after
        // six, so a wiggle still timed from the first tap would have six left, which is less than
        // the 0.15 s checked below at 60 frames a second.
        lock->PlayShake();
        app.Step(2);
        EXPECT_GT(std::abs(Turn(lock)), 0.5f);
        app.Step(4);
        lock->PlayShake();
        // No frame runs between the tap and this check, so PlayShake itself must reset the
        // rotation.
        EXPECT_EQ(lock->GetLockRect()->LocalRotation(), engine::Quaternion::Identity()) << "restarted from rotation 0";
        app.StepSeconds(0.15);
        EXPECT_TRUE(lock->IsShaking()) << "runs its full time from the second tap";
        app.StepSeconds(0.1);
        EXPECT_FALSE(lock->IsShaking());

        lock->PlayShake();
        app.StepSeconds(0.05);
        // Again no step follows: StopShake has to bring the lock to rest within the call.
        lock->StopShake();
        EXPECT_FALSE(lock->IsShaking());
        EXPECT_NEAR(Turn(lock), 0, 0.01f) << "stopping completes the wiggle";
    }
}

TEST_F(BubbleLockBoxWidgetTest, TheBoxDropsInThenOpensWithItsSound) {
    auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
    const auto sound = static_cast<std::size_t>(game::AudioName::SOUND_MISSION_PURSUIT_BOX_APPEAR);
    // Clips are looked up by enum value, so the list needs at least sound + 1 entries for this one
    // to have a slot.
    registry->AllAudios.resize(sound + 1);
    registry->AllAudios[sound] = {{"SOUND_MISSION_PURSUIT_BOX_APPEAR"}, std::make_shared<engine::AudioClip>("box", 1.0)};
    // The waits below depend on these durations: 0.5 s for the drop and 1 s for the opening.
    // "idle" loops and only serves as the animation that PlayOpen has to replace.
    engine::SkeletonDataRegistry::Instance().RegisterJson(R"({"Skeletons": [{"Name": "common_show_box_awards_box", "Animations": [
        {"Name": "down2", "Duration": 0.5}, {"Name": "open", "Duration": 1.0}, {"Name": "idle", "Duration": 1.0, "Loop": true}]}]})");

    auto* box = game::WidgetFactory::Make<game::CommonShowBoxAwardsBox>(game::PrefabName::UI_COMMON_SHOW_BOX_AWARDS_BOX, canvas);
    box->Init();
    engine::SkeletonAnimation* element = box->GetBoxSg();
    EXPECT_EQ(element->SkeletonName(), box->Skeleton);
    element->SetAnimation(0, "idle", true);
    box->PlayOpen();
    EXPECT_NE(game::SoundMgr::GetInstance().FindPlaying(game::AudioName::SOUND_MISSION_PURSUIT_BOX_APPEAR), nullptr);
    app.Step();
    EXPECT_EQ(element->CurrentAnimationName(), "down2") << "what played before is dropped";
    // 0.6 s outlasts the 0.5 s drop, so "open" has been running for about 0.1 s. One more second
    // takes it past its own 1 s length, where a looping animation would have started again.
    app.StepSeconds(0.6);
    EXPECT_EQ(element->CurrentAnimationName(), "open");
    app.StepSeconds(1.0);
    EXPECT_EQ(element->CurrentAnimationName(), "open") << "neither loops: the box stays open";
    EXPECT_GE(element->NormalizedTime(), 1.0f);

    box->PlayOpen();
    app.Step();
    EXPECT_EQ(element->CurrentAnimationName(), "down2") << "opening again starts over";
    // The registry is shared by the whole process, so the skeleton is removed before other tests
    // run.
    engine::SkeletonDataRegistry::Instance().Clear();
}

}  // namespace

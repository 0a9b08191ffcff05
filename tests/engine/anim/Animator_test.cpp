/*
 * Drives an Animator through its controller's states with frames of 0.1 s and checks the current
 * state, the normalized time and the completion callbacks. The fixture registers one controller,
 * "door", in the shared registry and records each completed state in a log. Tests then step the
 * app and compare that log, so frame counts and state durations must be read together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        SkeletonDataRegistry::Instance().Clear();
        SkeletonDataRegistry::Instance().RegisterJson(R"({"Skeletons": [{"Name": "door", "Animations": [
            {"Name": "closed", "Duration": 1.0, "Loop": true},
            {"Name": "open", "Duration": 0.5},
            {"Name": "spin", "Duration": 0.3, "Loop": true}]}]})");
        animator = GameObject::Create("door")->AddComponent<Animator>();
        animator->OnComplete([this](const std::string& state) { log.push_back(state); });
    }
    ~AnimatorTest() override { SkeletonDataRegistry::Instance().Clear(); }

    // Declared before the app so that it is destroyed after it; the completion callback writes
    // here.
    std::vector<std::string> log;
    testkit::TestApp app{0.1f};
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerStartsInItsFirstStateAndPlaySwitches) {
    EXPECT_EQ(animator->CurrentStateName(), "");
    ASSERT_TRUE(animator->SetController("door"));
    EXPECT_EQ(animator->CurrentStateName(), "closed");
    // Leaves "closed" 0.3 s in, so the zero after Play shows that the new state starts from its
    // beginning.
    app.Step(3);
    animator->Play("open");
    EXPECT_EQ(animator->CurrentStateName(), "open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    // 1.0 s is twice the length of "open": a state that does not loop completes once and holds at
    // 1.
    app.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(animator->StateLength(), 0.5f);
}

TEST_F(AnimatorTest, LoopingStateCompletesEveryLoopAtItsSpeed) {
    animator->SetController("door");
    animator->Play("spin");
    animator->SetSpeed(0.5f);
    app.Step(12);  // 0.6 s of state time: two loops
    EXPECT_EQ(log, (std::vector<std::string>{"spin", "spin"}));
    // Whole loops are counted in the normalized time: 0.6 s over a 0.3 s state gives 2, not 0.
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, DisabledAnimatorHolds) {
    animator->SetController("door");
    animator->Play("open");
    app.Step(2);
    animator->SetEnabled(false);
    // These ten frames would carry "open" past its end if time still ran; the 0.2 s before and 0.3
    // s after make up its 0.5 s exactly.
    app.Step(10);
    EXPECT_TRUE(log.empty());
    animator->SetEnabled(true);
    app.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
}

TEST_F(AnimatorTest, UnknownControllerOrStateIsLoggedAndChangesNothing) {
    LogCapture capture;
    animator->Play("open");
    EXPECT_FALSE(animator->SetController("window"));
    animator->SetController("door");
    animator->Play("slam");
    EXPECT_EQ(animator->CurrentStateName(), "closed");
    EXPECT_EQ(capture.Count(LogLevel::Error, "no controller is set on 'door'"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "'window'"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no state 'slam'"), 1);
}

}  // namespace

/*
 * Covers the life of a single tween, from creation and delayed start through looping, pausing and
 * completion to being killed. Most tests use a fixture whose Linear helper tweens its member
 * value, and step the app in frames of 0.1 seconds so that expected values follow from the frame
 * count. Others look tweens up by id or target, destroy the target in mid-run, or change tweens
 * from inside callbacks. The last two tests cover waiting in a coroutine and creating a tween with
 * no application.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    testkit::TestApp app{0.1f};
    float value = 0;

    // The getter runs when the tween starts, so a test can still set value after calling this.
    // Linear easing replaces the default so that progress is proportional to time.
    TweenerPtr<float> Linear(float to, float duration) {
        auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST_F(TweenTest, FirstAdvancesInTheFrameAfterCreationAndReadsItsStartThen) {
    // The tween system does not exist until the first tween asks for it.
    EXPECT_EQ(app.App().GetSystem<TweenSystem>(), nullptr);
    auto t = Linear(10, 1.0f);
    EXPECT_NE(app.App().GetSystem<TweenSystem>(), nullptr);
    value = 2;  // the start is read when the tween starts, not when it is made
    app.Step();
    // One tenth of the way from 2 to 10 is 2 + 0.8. Had the start been read at creation, when
    // value was 0, the result would be 1.
    EXPECT_NEAR(value, 2.8f, 1e-4f);
    app.Step(9);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());
}

struct Starter : Behaviour {
    float* value = nullptr;
    TweenPtr made;
    // The stored pointer doubles as the guard: it is empty in the first Update and set afterwards,
    // so one tween is made however many frames run.
    void Update() override {
        if (!made)
            made = Tweens::To([this] { return *value; }, [this](float v) { *value = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    }
};

// The tween is made in the middle of a frame and must not use up that frame's time. The second
// step therefore moves value by one tenth, not two.
TEST_F(TweenTest, TweenMadeInABehaviourUpdateWaitsForTheNextFrame) {
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->value = &value;
    app.Step();
    ASSERT_TRUE(starter->made);
    EXPECT_FALSE(starter->made->HasStarted());
    app.Step();
    EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_EQ(t->GetEase(), Ease::OutQuad);
    app.Step(5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, EveryValueKindInterpolatesThroughGetterAndSetter) {
    Vector2 v2{0, 10};
    Vector4 v4{0, 0, 0, 0};
    Color color = Color::Black();
    Quaternion q = Quaternion::Identity();
    auto ease = [](TweenPtr t) { t->SetEase(Ease::Linear); };
    // The returned pointers are dropped after setting the ease. The tweens keep running, so a
    // caller need not hold on to the handle.
    ease(Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, 0), 1.0f));
    ease(Tweens::To([&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(2, 4, 6, 8), 1.0f));
    ease(Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1.0f));
    ease(Tweens::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 1.0f));
    app.Step(5);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v2.y, 5.0f, 1e-4f);
    EXPECT_NEAR(v4.w, 4.0f, 1e-4f);
    // Alpha is blended like the colour channels: green goes from 0 to 0.5 and alpha from 1 to 0,
    // so halfway they are 0.25 and 0.5.
    EXPECT_NEAR(color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.05f);
}

TEST_F(TweenTest, DelayElapsesBeforeTheFirstUpdate) {
    int updates = 0;
    auto t = Linear(10, 1.0f);
    t->SetDelay(0.3f)->OnUpdate([&] { ++updates; });
    // Set after creation but before the delay has elapsed, so this is the value the tween must
    // start from. The first full frame after the start adds a tenth of the remaining 6, giving
    // 4.6.
    value = 4;
    app.Step(2);
    EXPECT_FALSE(t->HasStarted());
    EXPECT_EQ(updates, 0);
    app.Step();  // the delay ends in this frame; the tween starts at its beginning
    EXPECT_TRUE(t->HasStarted());
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    app.Step();
    EXPECT_NEAR(value, 4.6f, 1e-4f);
    app.Step(9);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Row {
        int loops;
        LoopType type;
        int frames;
        float expected;
        bool active;
    };
    // A linear 0 -> 10 tween over one second, sampled after `frames` tenths of a second.
    const Row rows[] = {
        {2, LoopType::Restart, 12, 2.0f, true},   {2, LoopType::Restart, 20, 10.0f, false},
        {2, LoopType::Yoyo, 5, 5.0f, true},       {2, LoopType::Yoyo, 12, 8.0f, true},
        {2, LoopType::Yoyo, 20, 0.0f, false},     {3, LoopType::Yoyo, 30, 10.0f, false},
        {-1, LoopType::Yoyo, 33, 7.0f, true},     {-1, LoopType::Restart, 47, 7.0f, true},
    };
    for (const Row& r : rows) {
        // Reset before each row because the tween takes its start from value. The Kill at the end
        // of the loop is needed for the endless rows, which would otherwise go on writing to
        // value.
        value = 0;
        auto t = Linear(10, 1.0f);
        t->SetLoops(r.loops, r.type);
        app.Step(r.frames);
        EXPECT_NEAR(value, r.expected, 1e-3f) << r.loops << " loops, type " << static_cast<int>(r.type) << ", "
                                               << r.frames << " frames";
        EXPECT_EQ(t->IsActive(), r.active) << r.loops << " loops, " << r.frames << " frames";
        t->Kill();
    }
}

TEST_F(TweenTest, OnCompleteRunsOncePerTweenAfterTheLastLoop) {
    int completes = 0;
    auto t = Linear(10, 0.5f);
    t->SetLoops(3, LoopType::Yoyo)->OnComplete([&] { ++completes; });
    // Three loops of 0.5 seconds take 15 frames. After 10 frames two are done, and the callback
    // must wait for the third.
    app.Step(10);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t->CompletedLoops(), 2);
    app.Step(5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    app.Step(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    auto t = Linear(10, 1.0f);
    app.Step(3);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    app.Step(5);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    t->Play();
    app.Step(2);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    t->TogglePause();
    app.Step(2);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    float scaledValue = 0;
    auto scaled = Tweens::To([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 10.0f, 1.0f);
    auto unscaled = Linear(10, 1.0f);
    unscaled->SetIgnoreTimeScale();
    // Both tweens see the same frames, but at time scale 0 the scaled one gets no time at all and
    // stays active while the other finishes.
    Time::SetTimeScale(0);
    app.Step(5);
    EXPECT_FLOAT_EQ(scaledValue, 0.0f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    app.Step(5);
    EXPECT_TRUE(unscaled->IsComplete());
    EXPECT_TRUE(scaled->IsActive());
    Time::SetTimeScale(2);
    // At time scale 2 each frame counts as 0.2 seconds, so five frames cover the whole second.
    app.Step(5);
    EXPECT_FLOAT_EQ(scaledValue, 10.0f);
}

TEST_F(TweenTest, KillWithCompleteAppliesEndValueAndCallbacksInOrder) {
    auto t = Linear(10, 1.0f);
    t->OnUpdate([&] { log.push_back("update " + std::to_string(static_cast<int>(value))); })
        ->OnComplete([&] { log.push_back("complete"); });
    app.Step(2);
    // Drops the entries from the two normal frames, leaving just what Kill(true) causes. The
    // setter runs before the update callback, which therefore already sees 10.
    log.clear();
    t->Kill(true);
    EXPECT_EQ(value, 10.0f);  // exactly the end value
    EXPECT_EQ(log, (std::vector<std::string>{"update 10", "complete"}));
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    app.Step(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    bool completed = false;
    auto t = Linear(10, 1.0f);
    t->OnComplete([&] { completed = true; });
    app.Step(4);
    t->Kill();
    app.Step(10);
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    EXPECT_FALSE(completed);
    // IsComplete tells a finished tween from one that was killed, although both are inactive.
    EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenTest, CompleteSkipsTheDelayAndReadsTheStartFirst) {
    int completes = 0;
    auto t = Linear(10, 1.0f);
    t->SetDelay(5)->SetLoops(2, LoopType::Yoyo)->OnComplete([&] { ++completes; });
    value = 3;
    // The tween is still in its delay and has not read its start. Complete has to read it first,
    // because the second yoyo cycle ends there: value must stay 3, not jump to 10.
    t->Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);  // two yoyo cycles end at the start value
    EXPECT_EQ(completes, 1);
    t->Complete();
    EXPECT_EQ(completes, 1);
}

// An endless tween has no final value to jump to. Complete leaves it running, and Kill(true) stops
// it where it stands, at 3 after three frames.
TEST_F(TweenTest, InfiniteLoopsCannotBeCompletedOnlyKilled) {
    auto t = Linear(10, 1.0f);
    t->SetLoops(-1);
    app.Step(3);
    t->Complete();
    EXPECT_TRUE(t->IsActive());
    t->Kill(true);
    EXPECT_FALSE(t->IsActive());
    EXPECT_NEAR(value, 3.0f, 1e-4f);
}

struct Probe : Behaviour {
    float value = 0;
};

TEST_F(TweenTest, TweenOnDestroyedTargetIsKilledWithoutTouchingIt) {
    GameObject* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<Probe>();
    int sets = 0, completes = 0;
    // The lambdas hold a raw pointer to the component. SetTarget below ties the tween to that
    // component's life, so the setter is no longer called once it is destroyed. Tweens::Move needs
    // no such call, as it sets the transform as its target itself.
    auto t = Tweens::To([probe] { return probe->value; },
                        [probe, &sets](float v) {
                            probe->value = v;
                            ++sets;
                        },
                        10.0f, 1.0f);
    t->SetTarget(probe)->OnComplete([&] { ++completes; });
    auto move = Tweens::Move(go->transform(), Vector3(5, 0, 0), 1.0f);
    app.Step(2);
    int setsBefore = sets;
    Object::DestroyImmediate(go);
    EXPECT_EQ(t->Target(), nullptr);
    // Complete and KillAll(true) would both write an end value to a live target. Here neither may
    // call the setter or the completion callback.
    t->Complete();  // must not reach the destroyed object (the sanitizer would catch it)
    Tweens::KillAll(true);
    app.Step(10);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(move->IsActive());
}

TEST_F(TweenTest, DeferredDestroyStopsTheTweenInTheNextFrame) {
    GameObject* go = GameObject::Create("mover");
    auto move = Tweens::LocalMove(go->transform(), Vector3(10, 0, 0), 1.0f);
    app.Step(2);
    Object::Destroy(go);
    // Five of the ten frames have passed by now, so an inactive tween means it was stopped and did
    // not simply run out.
    app.Step(3);
    EXPECT_FALSE(move->IsActive());
    EXPECT_EQ(Tweens::System()->ActiveCount(), 0);
}

TEST_F(TweenTest, KillAndCompleteByIdAndByTarget) {
    float a = 0, b = 0, c = 0, d = 0;
    auto make = [](float& v) { return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f); };
    GameObject* go = GameObject::Create("target");
    // Three tweens have ids and one has just a target, which shows that the two lookups are
    // separate. Killing by id without completing leaves b short of 10, while KillTarget with true
    // moves c to its end.
    auto ta = make(a)->SetId("five");
    auto tb = make(b)->SetId(5);
    auto tc = make(c)->SetTarget(go);
    auto td = make(d)->SetId(int64_t{5});
    app.Step(2);

    EXPECT_EQ(Tweens::Complete("five"), 1);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_EQ(Tweens::Kill(5), 2);  // int and int64 ids are the same kind; "five" is not 5
    EXPECT_FALSE(tb->IsActive());
    EXPECT_FALSE(td->IsActive());
    EXPECT_TRUE(Tweens::IsTweening(go));
    EXPECT_EQ(Tweens::KillTarget(go, true), 1);
    EXPECT_FLOAT_EQ(c, 10.0f);
    EXPECT_EQ(Tweens::Kill(TweenId{}), 0);
    EXPECT_LT(b, 10.0f);
}

// A tween without an id cannot be on the list of exceptions, so it is completed along with the
// popup one. That makes two, and the listed tweens go on running.
TEST_F(TweenTest, CompleteAndKillAllExceptKeepsTheListedIds) {
    float keptS = 0, keptN = 0, other = 0, noId = 0;
    auto make = [](float& v) { return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f); };
    auto k1 = make(keptS)->SetId("hud");
    auto k2 = make(keptN)->SetId(7);
    auto o = make(other)->SetId("popup");
    auto n = make(noId);
    app.Step(1);
    EXPECT_EQ(Tweens::CompleteAndKillAllExcept({"hud", 7}), 2);
    EXPECT_FLOAT_EQ(other, 10.0f);
    EXPECT_FLOAT_EQ(noId, 10.0f);
    EXPECT_TRUE(k1->IsActive());
    EXPECT_TRUE(k2->IsActive());
    app.Step(1);
    EXPECT_LT(keptS, 10.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrCreateTweensDuringTheUpdate) {
    float other = 0;
    auto second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    TweenPtr late;
    auto first = Linear(10, 0.2f);
    // Runs in frame 2 while the system is updating its tweens. Killing one tween and adding
    // another at that point must not disturb the update in progress.
    first->OnComplete([&] {
        second->Kill();
        late = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 0.1f)->SetEase(Ease::Linear);
    });
    app.Step(2);
    float afterKill = other;
    EXPECT_FALSE(second->IsActive());
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->HasStarted());  // made during the update: starts next frame
    // The late tween lasts 0.1 seconds, so a single frame starts and finishes it.
    app.Step(1);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_GT(afterKill, 0.0f);
}

TEST_F(TweenTest, FailingSetterIsLoggedAndKillsOnlyThatTween) {
    LogCapture capture;
    // Made before the good tween, so the exception is thrown while that one is also waiting for
    // its updates. The good tween must still advance in both frames, and a single log entry after
    // two frames shows that the failing setter is not called again.
    auto bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0f);
    auto good = Linear(10, 1.0f);
    app.Step(2);
    EXPECT_FALSE(bad->IsActive());
    EXPECT_TRUE(good->IsActive());
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
}

// Gives the coroutine a Behaviour to run on.
struct Host : Behaviour {};

// The tween is passed by value, so the coroutine holds its own pointer across the wait. The log
// and the value are references and must outlive the coroutine; here they are fixture members.
Coroutine AwaitTween(TweenPtr tween, std::vector<std::string>& log, const float& value) {
    log.push_back("wait@" + std::to_string(Time::FrameCount()));
    co_await tween->AwaitCompletion();
    log.push_back("done@" + std::to_string(Time::FrameCount()) + " value " + std::to_string(static_cast<int>(value)) +
                  (tween->IsComplete() ? " complete" : " killed"));
}

TEST_F(TweenTest, CoroutineAwaitsCompletionOrKill) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    app.Step();
    auto t = Linear(10, 0.3f);
    // The coroutine runs at once up to its first wait, so the log shows frame 1. The tween then
    // needs frames 2 to 4, and the coroutine resumes in the same frame in which it completes.
    host->StartCoroutine(AwaitTween(t, log, value));
    app.Step(2);
    EXPECT_EQ(log.size(), 1u);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"wait@1", "done@4 value 10 complete"}));

    log.clear();
    auto killed = Linear(0, 5.0f);
    host->StartCoroutine(AwaitTween(killed, log, value));
    app.Step();
    // Killed between frames, so the waiting coroutine resumes in the next step. A wait that
    // reacted to completion alone would hang here.
    killed->Kill();
    app.Step();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("killed"), std::string::npos);
}

// Uses TEST and not the fixture, because the fixture would create an application. The handle that
// comes back is not null but never becomes active, and KillAll must cope without a system and
// report 0.
TEST(TweenNoApplicationTest, TweenMadeWithoutApplicationIsLoggedAndInert) {
    ASSERT_EQ(Application::Current(), nullptr);
    LogCapture capture;
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(capture.Count(LogLevel::Error, "no application"), 1);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace

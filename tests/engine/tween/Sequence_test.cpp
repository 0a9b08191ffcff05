/*
 * Drives tween sequences frame by frame with a fixed step of 0.1 seconds and checks where nested
 * tweens and callbacks land in time. The fixture's helpers build tweens and callbacks that append
 * a name and the current frame number to a shared log, so comparing that log checks both timing
 * and order. Other tests read the tweened floats or transforms after a known number of frames. The
 * later ones cover looping, nested control, rejected additions and destroyed targets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Declared before app and so destroyed after it: the callbacks hold this and need a live
    // vector for as long as app can run them.
    std::vector<std::string> log;
    testkit::TestApp app{0.1f};

    // A linear tween of `v` to `to` that logs "<name>@<frame>" when it completes.
    TweenPtr Step(float& v, float to, float duration, const std::string& name) {
        // Both lambdas hold v by reference, so the caller's float must outlive the last update of
        // the tween. The name is copied into the completion callback.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            ->SetEase(Ease::Linear)
            ->OnComplete([this, name] { log.push_back(name + "@" + std::to_string(Time::FrameCount())); });
    }
    TweenCallback Mark(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(Time::FrameCount())); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksHappenAtTheirTimesInOrder) {
    float a = 0, b = 0, c = 0, d = 0;
    auto seq = Tweens::CreateSequence();
    // Insert does not move the append position: c ends at 0.75, yet the interval still runs from 1
    // to 1.5. Join takes the start of the item appended last, which for d is the interval and not
    // the tween a.
    seq->Append(Step(a, 1, 1.0f, "a"))             // 0 .. 1
        ->Join(Step(b, 1, 0.5f, "b"))               // 0 .. 0.5
        ->AppendCallback(Mark("cb1"))               // 1
        ->Insert(0.25f, Step(c, 1, 0.5f, "c"))      // 0.25 .. 0.75
        ->AppendInterval(0.5f)                      // to 1.5
        ->Join(Step(d, 1, 0.3f, "d"))               // with the interval: 1 .. 1.3
        ->InsertCallback(0.6f, Mark("cb0"))
        ->AppendCallback(Mark("end"));              // 1.5
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    // Five frames more than the sequence needs, so a callback that fired again after the end would
    // show up in the log. In frame 10 the end of a comes before cb1, which sits at the same time.
    app.Step(20);
    // Frame n ends at sequence time n/10 (the sequence starts in frame 1).
    EXPECT_EQ(log, (std::vector<std::string>{"b@5", "cb0@6", "c@8", "a@10", "cb1@10", "d@13", "end@15"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FLOAT_EQ(a + b + c + d, 4.0f);
}

// At 1.5 seconds the second move is half done. It started from the 5 left by the first, so x is 5
// + 0.5 * (10 - 5) = 7.5; a start read at creation would have been 0 and given 5.
TEST_F(SequenceTest, NestedTweensReadTheirStartWhenTheSequenceReachesThem) {
    GameObject* go = GameObject::Create("mover");
    auto seq = Tweens::CreateSequence();
    seq->Append(Tweens::LocalMoveX(go->transform(), 5, 1.0f)->SetEase(Ease::Linear))
        ->Append(Tweens::LocalMoveX(go->transform(), 10, 1.0f)->SetEase(Ease::Linear));
    app.Step(15);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 7.5f, 1e-3f);
}

TEST_F(SequenceTest, NestedDelayShiftsTheTweenAndJoinFollowsIt) {
    float a = 0, b = 0;
    auto seq = Tweens::CreateSequence();
    // The delay is set before Append, so it counts in the layout: 0.2 + 0.3 puts the start of a at
    // 0.5 and its end at 1.0. Join uses that delayed start, so b ends at 0.6; joined at 0.2 it
    // would log b@3.
    seq->AppendInterval(0.2f)->Append(Step(a, 1, 0.5f, "a")->SetDelay(0.3f))->Join(Step(b, 1, 0.1f, "b"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    app.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"b@6", "a@10"}));
}

TEST_F(SequenceTest, CompletingAppliesAllEndValuesAndRemainingCallbacksInTimeOrder) {
    float longer = 0, shorter = 0, last = 0;
    auto seq = Tweens::CreateSequence();
    // The items are added out of time order on purpose: the long tween goes in before the short
    // one but ends later. Append then places its tween at 2, the latest end so far.
    seq->InsertCallback(0, Mark("start"))
        ->Insert(0, Step(longer, 4, 2.0f, "long"))  // ends at 2
        ->Insert(0, Step(shorter, 2, 0.5f, "short"))  // ends at 0.5
        ->InsertCallback(1.0f, Mark("at1"))
        ->Append(Step(last, 3, 0.5f, "last"))  // 2 .. 2.5
        ->InsertCallback(2.5f, Mark("at2.5"));
    bool completed = false;
    seq->OnComplete([&] { completed = true; });
    app.Step(3);
    // Only 0.3 seconds have played, so everything but the first callback is still due. It all runs
    // inside this call, between frames, which is why each later entry carries frame 3.
    seq->Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "short@3", "at1@3", "long@3", "last@3", "at2.5@3"}));
    EXPECT_FLOAT_EQ(longer, 4.0f);
    EXPECT_FLOAT_EQ(shorter, 2.0f);
    EXPECT_FLOAT_EQ(last, 3.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, LongFrameStillPassesEveryEndAndCallbackInOrder) {
    float a = 0, b = 0;
    auto seq = Tweens::CreateSequence();
    seq->Append(Step(a, 1, 0.1f, "a"))->AppendCallback(Mark("mid"))->Append(Step(b, 1, 0.1f, "b"));
    // Goes to the application directly to pass its own frame length instead of the fixture's 0.1.
    // Even after the clamp, a third of a second is longer than the 0.2 seconds of the sequence.
    app.App().Step(5.0f);  // one frame, clamped to the longest frame (a third of a second)
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "mid@1", "b@1"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardAndPassCallbacksAgain) {
    float v = 0;
    auto seq = Tweens::CreateSequence();
    seq->Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear))
        ->InsertCallback(0.5f, Mark("half"))
        ->SetLoops(2, LoopType::Yoyo);
    // 1.3 seconds is 0.3 into the backward cycle, so v is 10 - 3 = 7. The callback at 0.5 is met
    // again on the way back at 1.5 seconds, hence frame 15.
    app.Step(13);
    EXPECT_NEAR(v, 7.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"half@5"}));
    app.Step(7);
    EXPECT_NEAR(v, 0.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"half@5", "half@15"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindSilentlyAndRunCallbacksEachCycle) {
    float v = 0;
    auto seq = Tweens::CreateSequence();
    seq->AppendCallback(Mark("begin"))
        ->Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                     ->SetEase(Ease::Linear)
                     ->OnComplete(Mark("tween")))
        ->SetLoops(2, LoopType::Restart);
    // Frame 10 both ends the first cycle and starts the second, so it logs the tween's end and
    // then begin. The rewind itself adds no entry, and no third begin follows the last cycle.
    app.Step(12);
    EXPECT_NEAR(v, 2.0f, 1e-3f);
    app.Step(8);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "tween@10", "begin@10", "tween@20"}));
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(SequenceTest, SequenceEaseReshapesItsTime) {
    float v = 0;
    auto seq = Tweens::CreateSequence();
    EXPECT_EQ(seq->GetEase(), Ease::Linear);
    seq->Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear))
        ->SetEase(Ease::InQuad);
    app.Step(5);
    EXPECT_NEAR(v, 2.5f, 1e-3f);
}

TEST_F(SequenceTest, SequenceControlsItsNestedTweens) {
    LogCapture capture;
    float v = 0;
    auto inner = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetId("inner");
    auto seq = Tweens::CreateSequence();
    seq->Append(inner)->SetId("outer");
    app.Step(2);
    // Neither call may take effect: the sequence owns the timing of the nested tween, so v still
    // reaches 4 after four frames in total. The lookup by id does not find the nested tween either
    // and returns 0.
    inner->Pause();
    inner->Kill();
    EXPECT_EQ(Tweens::Kill("inner"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "inside a sequence"), 2);
    app.Step(2);
    EXPECT_NEAR(v, 4.0f, 1e-3f);
    seq->Pause();
    app.Step(2);
    EXPECT_NEAR(v, 4.0f, 1e-3f);
    EXPECT_EQ(Tweens::Kill("outer"), 1);
    // Killing the outer sequence also ends the tweens inside it.
    EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTest, InvalidAdditionsAreLoggedAndIgnored) {
    LogCapture capture;
    float v = 0;
    auto seq = Tweens::CreateSequence();
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    seq->Append(t);
    auto other = Tweens::CreateSequence();
    // A tween can belong to one sequence at a time. Rejected calls log an error and leave the
    // sequence usable, so the duration checked at the end is still the 1 second that came from
    // nesting seq.
    other->Append(t);                      // already in a sequence
    other->Append(seq);                    // fine: sequences nest
    seq->Append(nullptr);                  // null
    app.Step();
    seq->Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f));  // nested and started
    EXPECT_EQ(capture.Count(LogLevel::Error, "Sequence.Append"), 3);
    EXPECT_FLOAT_EQ(other->Duration(), 1.0f);
}

TEST_F(SequenceTest, NestedTweenOnDestroyedTargetIsSkippedWhileTheRestPlays) {
    GameObject* go = GameObject::Create("doomed");
    float v = 0;
    auto seq = Tweens::CreateSequence();
    seq->Append(Tweens::LocalMove(go->transform(), Vector3(1, 1, 1), 1.0f))
        ->Join(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear));
    // The move is destroyed in mid-run at 0.2 seconds. The joined tween has to carry on to 5 at
    // 0.5 seconds, and Complete has to finish it without reaching the dead transform.
    app.Step(2);
    Object::DestroyImmediate(go);
    app.Step(3);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    seq->Complete();
    EXPECT_FLOAT_EQ(v, 10.0f);
}

}  // namespace

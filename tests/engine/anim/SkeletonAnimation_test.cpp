/*
 * Plays animations on the tracks of a SkeletonAnimation in frames of 0.1 s and checks what
 * completes, which events fire and in which frame. The fixture fills the shared skeleton registry,
 * and its two handlers write lines such as "step walk@3" to a log, the number being the frame
 * count. Most expectations compare the whole log, so a missing, doubled or late callback fails as
 * well as a wrong order. The last test works on the registry itself, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// In "attack" the later event is listed first on purpose of the data: "windup" at 0 must still
// fire before "swoosh" at 0.4. Durations are multiples of the 0.1 s frame, so each end falls on a
// whole frame.
const char* kData = R"({"Skeletons": [
  {"Name": "hero", "Animations": [
    {"Name": "attack", "Duration": 0.5, "Events": [{"Name": "swoosh", "Time": 0.4}, {"Name": "windup", "Time": 0.0}]},
    {"Name": "walk", "Duration": 0.4, "Events": [{"Name": "step", "Time": 0.1}, {"Name": "step", "Time": 0.3}]},
    {"Name": "idle", "Duration": 1.0},
    {"Name": "win", "Duration": 0.3}
  ]},
  {"Name": "chest", "Animations": [{"Name": "open", "Duration": 1.2, "Events": [{"Name": "sparkle", "Time": 0.4}]}]}
]})";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    SkeletonAnimationTest() {
        SkeletonDataRegistry::Instance().Clear();
        EXPECT_EQ(SkeletonDataRegistry::Instance().RegisterJson(kData, "test data"), 2);
        skel = GameObject::Create("hero")->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(skel->SetSkeleton("hero"));
        skel->OnComplete([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName() + "@" + Frame()); });
        skel->OnEvent([this](TrackEntry& e, const SkeletonEventData& ev) {
            log.push_back(ev.Name + " " + e.AnimationName() + "@" + Frame());
        });
    }
    // The registry is shared by the whole process, so the skeletons are removed again for the
    // tests that follow.
    ~SkeletonAnimationTest() override { SkeletonDataRegistry::Instance().Clear(); }
    static std::string Frame() { return std::to_string(Time::FrameCount()); }

    std::vector<std::string> log;
    testkit::TestApp app{0.1f};
    SkeletonAnimation* skel = nullptr;
};

TEST_F(SkeletonAnimationTest, QueuedAnimationsCompleteInOrderAndTakeOverAtTheEnd) {
    skel->SetAnimation(0, "win", false);
    skel->AddAnimation(0, "attack", false, 0);
    auto idle = skel->AddAnimation(0, "idle", true, 0);
    // "win" lasts 0.3 s and ends in frame 3. "attack" takes over in that same frame, so its event
    // at time 0 is logged @3 too, "swoosh" follows 0.4 s later @7 and the end @8.
    app.Step(3);
    EXPECT_EQ(skel->CurrentAnimationName(), "attack");
    app.Step(5);
    EXPECT_EQ(skel->CurrentAnimationName(), "idle");
    EXPECT_NEAR(skel->NormalizedTime(), 0.0f, 1e-4f);
    app.Step(15);
    EXPECT_EQ(log, (std::vector<std::string>{"complete win@3", "windup attack@3", "swoosh attack@7", "complete attack@8",
                                             "complete idle@18"}));
    EXPECT_EQ(skel->Current(), idle);
    // "idle" began in frame 8 and has run 1.5 s by frame 23. The normalized time here is the
    // position within the current loop, 0.5, and does not count the finished loop.
    EXPECT_NEAR(skel->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, PositiveDelayCountsFromThePreviousStartAndLoopsWaitForTheirLoopEnd) {
    skel->SetAnimation(0, "idle", true);
    app.Step(3);
    skel->AddAnimation(0, "win", false, 0);  // at the end of idle's current loop
    auto cut = skel->AddAnimation(0, "attack", false, 0.1f);  // 0.1 s into "win"
    // Frame 10 ends the first loop of "idle" and starts "win". One frame later the 0.1 s delay is
    // over and "attack" cuts "win" off, which is why the log has no "complete win".
    app.Step(7);
    EXPECT_EQ(skel->CurrentAnimationName(), "win");
    app.Step(1);
    EXPECT_EQ(skel->Current(), cut);
    EXPECT_EQ(log, (std::vector<std::string>{"complete idle@10", "windup attack@11"}));
}

TEST_F(SkeletonAnimationTest, EventsFireAtTheirTimesEveryLoopAndInOneLongFrame) {
    skel->SetAnimation(0, "walk", true);
    app.Step(8);  // two loops of 0.4 s
    EXPECT_EQ(log, (std::vector<std::string>{"step walk@1", "step walk@3", "complete walk@4", "step walk@5",
                                             "step walk@7", "complete walk@8"}));
    log.clear();
    // Advance moves the animation without a frame of the app, so every line keeps the stamp @8.
    // The 0.95 s are two loops of 0.4 s plus 0.15 s, enough for the step at 0.1 but not the one at
    // 0.3.
    skel->Advance(0.95f);  // one call passes two more loops and a step
    EXPECT_EQ(log, (std::vector<std::string>{"step walk@8", "step walk@8", "complete walk@8", "step walk@8",
                                             "step walk@8", "complete walk@8", "step walk@8"}));
}

TEST_F(SkeletonAnimationTest, OneShotHoldsItsLastPoseAndTimeScaleSpeedsUp) {
    skel->SetTimeScale(2);
    auto entry = skel->SetAnimation(0, "idle", false);
    int entryCompletes = 0;
    entry->OnComplete([&](TrackEntry&) { ++entryCompletes; });
    // At double speed five frames cover the full 1.0 s. The next five must not complete it again,
    // neither for the entry's own handler nor for the component's, which both run for the same
    // end.
    app.Step(5);
    EXPECT_TRUE(entry->IsComplete());
    app.Step(5);
    EXPECT_EQ(skel->CurrentAnimationName(), "idle");
    EXPECT_FLOAT_EQ(skel->NormalizedTime(), 1.0f);
    EXPECT_EQ(entryCompletes, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete idle@5"}));
}

TEST_F(SkeletonAnimationTest, TracksPlayIndependentlyAndClear) {
    skel->SetAnimation(0, "idle", true);
    skel->SetAnimation(1, "walk", true);
    // Two frames reach the step of "walk" at 0.1 s but not the one at 0.3 s, so clearing track 1
    // here leaves a single step in the log.
    app.Step(2);
    EXPECT_EQ(skel->CurrentAnimationName(1), "walk");
    skel->ClearTrack(1);
    EXPECT_EQ(skel->CurrentAnimationName(1), "");
    EXPECT_EQ(skel->CurrentAnimationName(0), "idle");
    skel->AddAnimation(0, "win", false, 0);
    skel->ClearTracks();
    // Long enough for "idle" to finish its loop and the queued "win" to play out; neither is
    // logged, so ClearTracks drops the queue along with the current entry.
    app.Step(20);
    EXPECT_EQ(skel->CurrentAnimationName(0), "");
    EXPECT_EQ(log, (std::vector<std::string>{"step walk@1"}));
}

TEST_F(SkeletonAnimationTest, HandlerMayStartTheNextAnimation) {
    // Setting a handler replaces the fixture's one: completions are logged once and without a
    // frame number, while events still carry theirs.
    skel->OnComplete([this](TrackEntry& e) {
        log.push_back("complete " + e.AnimationName());
        if (e.AnimationName() == "win") skel->SetAnimation(0, "attack", false);
    });
    skel->SetAnimation(0, "win", false);
    skel->AddAnimation(0, "idle", true, 0);  // dropped by the handler's SetAnimation
    // The handler starts "attack" in frame 3, but its event at time 0 fires in frame 4, a frame
    // later than for a queued animation taking over. Its clock still counts from frame 3, so
    // "swoosh" comes @7.
    app.Step(9);
    EXPECT_EQ(skel->CurrentAnimationName(), "attack");
    EXPECT_EQ(log, (std::vector<std::string>{"complete win", "windup attack@4", "swoosh attack@7", "complete attack"}));
}

TEST_F(SkeletonAnimationTest, MissingSkeletonOrAnimationIsLoggedAndHarmless) {
    LogCapture capture;
    skel->SetAnimation(0, "idle", true);
    EXPECT_EQ(skel->SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skel->AddAnimation(0, "fly", true, 0), nullptr);
    // A failed request leaves the playing animation alone.
    EXPECT_EQ(skel->CurrentAnimationName(), "idle");
    EXPECT_EQ(capture.Count(LogLevel::Error, "has no animation 'fly'"), 2);

    // Object and skeleton share the name "ghost", but the two messages differ: one names the
    // skeleton looked up, the other the object that has none.
    auto* other = GameObject::Create("ghost")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(other->SetSkeleton("ghost"));
    EXPECT_EQ(other->SetAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no skeleton named 'ghost'"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no skeleton is set on 'ghost'"), 1);
    app.Step(3);
    EXPECT_EQ(other->CurrentAnimationName(), "");
}

TEST(SkeletonDataRegistryTest, BadFilesAreLoggedAndGoodOnesForgiving) {
    SkeletonDataRegistry& registry = SkeletonDataRegistry::Instance();
    // No fixture clears the registry here, so the test does it before and after.
    registry.Clear();
    LogCapture capture;
    EXPECT_EQ(registry.RegisterJson("{\"Skeletons\": [", "broken.json"), 0);
    EXPECT_EQ(registry.RegisterJson("[1, 2]", "list.json"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, "broken.json"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "list.json"), 1);
    EXPECT_EQ(registry.RegisterJson(R"({"Skeletons": [
        {"Name": "a", "Animations": [{"Name": "x", "Duration": -1, "Events": [{"Name": "late", "Time": 2}, {"Name": "early", "Time": 1}]},
                                     {"Name": "y", "Duration": "long"}]},
        {"Animations": []}]})"),
              1);
    // The nameless skeleton is skipped and not counted. In "a", a negative duration and one that
    // is not a number both become 0, and the events are sorted by time and kept although they lie
    // past that duration.
    auto a = registry.Find("a");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->FindAnimation("x")->Duration, 0.0f);
    EXPECT_EQ(a->FindAnimation("x")->Events.front().Name, "early");
    EXPECT_FLOAT_EQ(a->FindAnimation("y")->Duration, 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "without a name"), 1);

    // Re-registering replaces the data for new look-ups; holders keep what they had.
    registry.RegisterJson(R"({"Skeletons": [{"Name": "a", "Animations": [{"Name": "z", "Duration": 1}]}]})");
    EXPECT_TRUE(registry.Find("a")->FindAnimation("z"));
    EXPECT_TRUE(a->FindAnimation("x"));
    registry.Clear();
}

}  // namespace

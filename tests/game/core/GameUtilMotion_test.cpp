/*
 * Follows objects along Bezier curves in frames of 0.1 s, so positions can be worked out by hand
 * and compared. Two routes are covered: a single tween built from BezierMoveData, and a sequence
 * built from three points and a speed, both also through coroutines that wait for them. UI moves
 * are read from the anchored position and the others from the world position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameUtil.h"
#include "tests/testkit/TestApp.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::BezierMoveData;
using game::GameUtil;

Vector2 Xy(Vector3 v) { return {v.x, v.y}; }

class GameUtilMotionTest : public ::testing::Test {
protected:
    GameUtilMotionTest() : app(0.1f) {}

    engine::Transform* Plain(const char* name = "mover") { return engine::GameObject::Create(name)->transform(); }
    engine::RectTransform* Rect(const char* name = "rect") {
        return engine::RectTransform::Of(engine::GameObject::CreateWith<engine::RectTransform>(name)->transform());
    }
    // Steps frame by frame while the tween plays, recording the target's world x, y after each.
    std::vector<Vector2> Follow(const engine::TweenPtr& tween, engine::Transform* target, int maxFrames = 100) {
        std::vector<Vector2> path;
        // The frame limit keeps a tween that does not finish from hanging the test; the path then
        // comes out too long and its checks fail.
        for (int i = 0; i < maxFrames && tween->IsActive(); ++i) {
            app.Step();
            // Recorded after the step, so entry i is the place at (i + 1) * 0.1 s and the starting
            // point is not in the list.
            path.push_back(Xy(target->Position()));
        }
        return path;
    }

    testkit::TestApp app;
    engine::LogCapture logs;
};

TEST_F(GameUtilMotionTest, WithoutBendTheMoveRunsTheStraightLineForItsTime) {
    engine::Transform* target = Plain();
    BezierMoveData data(target);
    data.Src = {0, 0};
    data.Dest = {100, 50};
    data.ControlOffset = 0;
    data.MoveTime = 0.5f;
    auto tween = GameUtil::BezierMove(data);
    ASSERT_TRUE(tween);
    EXPECT_FLOAT_EQ(tween->Duration(), 0.5f);
    const std::vector<Vector2> path = Follow(tween, target);
    EXPECT_EQ(path.size(), 5u) << "0.5 s in frames of 0.1 s";
    // The line to (100, 50) has slope one half, so y is half of x wherever the target is.
    for (Vector2 p : path) EXPECT_NEAR(p.y, p.x / 2, 1e-3) << p.x;
    // The second entry is at 0.2 s of 0.5 s, or 40 of the 100 units.
    EXPECT_NEAR(path.at(1).x, 40, 1e-3) << "the default easing is linear";
    EXPECT_EQ(path.back(), (Vector2{100, 50}));
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(GameUtilMotionTest, TheSpeedSetsTheDurationAndTheOffsetBendsToTheRight) {
    engine::Transform* target = Plain();
    BezierMoveData data(target);
    data.Src = {0, 0};
    data.Dest = {200, 0};
    data.ControlOffset = 100;
    // The duration is the straight distance over the speed, 200 / 200 = 1 s. The bent curve is
    // longer than that, so the speed along it is higher than 200 on average.
    data.MoveSpeed = 200;
    data.MoveTime = 9;  // not used while the speed is set
    auto tween = GameUtil::BezierMove(data);
    ASSERT_TRUE(tween);
    EXPECT_FLOAT_EQ(tween->Duration(), 1.0f);
    const std::vector<Vector2> path = Follow(tween, target);
    // Has to stop the test on a mismatch, because fixed entries are read from the path below.
    ASSERT_EQ(path.size(), 10u);
    // Halfway, the curve is halfway to its control point (100, -100), right of the way east.
    EXPECT_NEAR(path[4].x, 100, 1e-3);
    EXPECT_NEAR(path[4].y, -50, 1e-3);
    // The whole curve stays on the right side of the way, with a little room for rounding.
    for (Vector2 p : path) EXPECT_LE(p.y, 1e-4);
    EXPECT_EQ(path.back(), (Vector2{200, 0}));
    EXPECT_FLOAT_EQ(target->Position().z, 0);
}

TEST_F(GameUtilMotionTest, HeadForTurnsTheUpAxisAlongTheMotion) {
    struct Case {
        Vector2 dest;
        Vector3 up;
    };
    const Case cases[] = {{{100, 0}, {1, 0, 0}}, {{-100, 0}, {-1, 0, 0}}, {{0, -100}, {0, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toward " << c.dest.x << ", " << c.dest.y);
        engine::Transform* target = Plain();
        BezierMoveData data(target);
        data.Dest = c.dest;
        data.ControlOffset = 0;
        data.MoveTime = 0.5f;
        data.HeadFor = true;
        auto tween = GameUtil::BezierMove(data);
        // Two of the five frames, so the turn is read while the move is still running. That is
        // also why the tween is killed before the next case.
        app.Step(2);
        const Vector3 up = target->Up();
        EXPECT_NEAR(up.x, c.up.x, 1e-4);
        EXPECT_NEAR(up.y, c.up.y, 1e-4);
        tween->Kill();
    }
}

TEST_F(GameUtilMotionTest, AUiMoveSetsTheAnchoredPositionAndNeedsARect) {
    engine::RectTransform* rect = Rect();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    BezierMoveData data(rect);
    data.Src = {10, 10};
    data.Dest = {50, -30};
    data.MoveTime = 0.3f;
    data.ForUI = true;
    auto tween = GameUtil::BezierMove(data);
    ASSERT_TRUE(tween);
    // The move takes three frames; the fourth is slack for rounding.
    app.Step(4);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{50, -30}));

    // ForUI is still set, but a plain transform has no anchored position to move. The result is an
    // empty tween pointer and one warning.
    data.MoveTrans = Plain();
    EXPECT_FALSE(GameUtil::BezierMove(data));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "rect transform"), 1);
}

TEST_F(GameUtilMotionTest, WithoutATargetThereIsNoMoveAndTheRoutineEndsAtOnce) {
    BezierMoveData data;
    data.MoveTime = 1;
    EXPECT_FALSE(GameUtil::BezierMove(data));
    // The routine is over when Start returns, without a single step.
    EXPECT_FALSE(app.App().Coroutines().Start(nullptr, GameUtil::BezierMoveRoutine(data)).IsRunning());

    // A target destroyed mid-move stops the tween and ends the routine.
    engine::GameObject* go = engine::GameObject::Create("short-lived");
    data.MoveTrans = go->transform();
    data.Dest = {100, 0};
    engine::CoroutineHandle routine = app.App().Coroutines().Start(nullptr, GameUtil::BezierMoveRoutine(data));
    app.Step(3);
    EXPECT_TRUE(routine.IsRunning());
    // Happens at about 0.3 s of a 1 s move, so the routine can end within two more frames only by
    // noticing the loss.
    engine::Object::DestroyImmediate(go);
    app.Step(2);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(GameUtilMotionTest, ThePathSequenceTravelsTheCurveAtConstantSpeed) {
    const Vector2 p0{0, 0}, p1{100, 200}, p2{200, 0};
    // The sum comes to about 296 units, so at speed 100 the trip should take about 2.96 s. The
    // sequence may differ from that by 0.2 percent.
    double arc = 0;  // the curve's length, by fine chords
    for (int i = 1; i <= 10000; ++i)
        arc += (GameUtil::QuadraticBezier(i / 10000.0f, p0, p1, p2) - GameUtil::QuadraticBezier((i - 1) / 10000.0f, p0, p1, p2))
                   .Magnitude();
    constexpr float speed = 100;
    engine::Transform* target = Plain();
    // Filled in by the call; -1 would show that it was not written.
    float total = -1;
    engine::SequencePtr seq = GameUtil::BezierPathSequence(target, p0, p1, p2, speed, false, total);
    EXPECT_NEAR(total, arc / speed, arc / speed * 0.002);
    EXPECT_NEAR(seq->Duration(), total, 1e-4);

    const std::vector<Vector2> path = Follow(seq, target);
    ASSERT_GE(path.size(), 3u);
    Vector2 prev = p0;
    // The last entry is left out because the path ends partway through that frame, which makes its
    // step shorter.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Constant speed means 10 units a frame, within 5 percent. Even steps of the curve
        // parameter would not pass: they cover more than twice as much ground per step at the ends
        // as at the top.
        EXPECT_NEAR((path[i] - prev).Magnitude(), speed * 0.1f, speed * 0.1f * 0.05f) << "frame " << i;
        prev = path[i];
    }
    EXPECT_NEAR(path.back().x, 200, 1e-3);
    EXPECT_NEAR(path.back().y, 0, 1e-3);
}

TEST_F(GameUtilMotionTest, MoveAlongBezierWaitsForTheUiPathAndAZeroSpeedJumps) {
    engine::RectTransform* rect = Rect();
    engine::CoroutineHandle routine = app.App().Coroutines().Start(
        nullptr, GameUtil::MoveAlongBezier(rect, {0, 0}, {0, 50}, {0, 100}, 250, true));  // 0.4 s
    // At 0.3 s of 0.4 s the rect should be near y = 75, past the middle and short of the end.
    app.Step(3);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_GT(rect->AnchoredPosition().y, 50);
    app.Step(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_NEAR(rect->AnchoredPosition().y, 100, 1e-3);

    float total = -1;
    // A speed of zero would give no finite travel time. It counts as an instant move instead: the
    // total is 0 and the first step puts the rect at the end point.
    engine::SequencePtr instant = GameUtil::BezierPathSequence(rect, {0, 0}, {10, 10}, {20, 0}, 0, true, total);
    EXPECT_FLOAT_EQ(total, 0);
    app.Step();
    EXPECT_TRUE(instant->IsComplete());
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, 0}));

    // Unlike BezierMove, which gives an empty pointer for a missing rect, this still returns a
    // sequence that can be used, just without length.
    EXPECT_FLOAT_EQ(GameUtil::BezierPathSequence(Plain(), {0, 0}, {1, 1}, {2, 0}, 10, true, total)->Duration(), 0);
    EXPECT_FLOAT_EQ(total, 0) << "a UI path without a rect is empty";
}

}  // namespace

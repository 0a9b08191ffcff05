#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

class ShortcutsTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the app is up before the node is created, and tr
    // reads go, so these three lines must not be reordered.
    testkit::TestApp app{0.1f};
    GameObject* go = GameObject::Create("node");
    Transform* tr = go->transform();
};

// Compares component by component, so a failure shows which axis is off. It is reported at these
// lines rather than at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ShortcutsTest, MoveScaleAndSingleAxisMovesReachTheirEnds) {
    GameObject* child = GameObject::Create("child", tr);
    tr->SetPosition({10, 0, 0});
    // The target is in world space while the parent's scale changes during the first half of the
    // move. The scale must finish before the move does, or it would drag the child off its target
    // again. The local result is ((20 - 10) / 2, 5 / 2, 0) = (5, 2.5, 0).
    auto world = Tweens::Move(child->transform(), Vector3(20, 5, 0), 1.0f);
    auto scale = Tweens::Scale(tr, Vector3(2, 2, 2), 0.5f);
    EXPECT_EQ(world->Target(), child->transform());
    app.Step(10);
    ExpectNear(child->transform()->Position(), {20, 5, 0});
    ExpectNear(child->transform()->LocalPosition(), {5, 2.5f, 0});  // parent is scaled by 2 at (10, 0, 0)
    ExpectNear(tr->LocalScale(), {2, 2, 2});
}

// Each tween may write just its own axis. If either wrote back a whole position remembered from
// its start, it would undo the other: after 0.5 seconds x is halfway at 2 while y has already
// arrived at -2.
TEST_F(ShortcutsTest, AxisMovesOfOneTransformDoNotFightEachOther) {
    Tweens::LocalMoveX(tr, 4, 1.0f)->SetEase(Ease::Linear);
    Tweens::LocalMoveY(tr, -2, 0.5f)->SetEase(Ease::Linear);
    app.Step(5);
    ExpectNear(tr->LocalPosition(), {2, -2, 0});
    app.Step(5);
    ExpectNear(tr->LocalPosition(), {4, -2, 0});
}

TEST_F(ShortcutsTest, RotateTakesTheShortestWayOrGoesBeyond360) {
    struct Row {
        RotateMode mode;
        float to;
        int frames;
        float expectedY;  // Euler y in [0, 360)
    };
    const Row rows[] = {
        {RotateMode::Fast, 270, 5, 315},            // -90 the short way: halfway is -45
        {RotateMode::Fast, 90, 5, 45},
        {RotateMode::FastBeyond360, 270, 5, 135},
        {RotateMode::FastBeyond360, 720, 3, 216},   // 0.3 of two full turns
    };
    for (const Row& r : rows) {
        // Each row needs a fresh start, because the tween reads its starting rotation from the
        // transform. The Kill at the end of the loop matters as well: no row runs its full second,
        // and a leftover tween would keep turning the node in the next row.
        tr->SetLocalRotation(Quaternion::Identity());
        auto t = Tweens::LocalRotate(tr, Vector3(0, r.to, 0), 1.0f, r.mode);
        t->SetEase(Ease::Linear);
        app.Step(r.frames);
        EXPECT_NEAR(tr->LocalEulerAngles().y, r.expectedY, 0.05f) << "to " << r.to << " mode " << static_cast<int>(r.mode);
        t->Kill();
    }
}

TEST_F(ShortcutsTest, WorldRotateEndsAtTheTarget) {
    Tweens::Rotate(tr, Vector3(0, 0, 90), 0.5f);
    app.Step(5);
    // Compares the rotations themselves, since different Euler angles can describe the same
    // rotation.
    float angle = Quaternion::Angle(tr->Rotation(), Quaternion::Euler(0, 0, 90));
    EXPECT_LT(angle, 0.05f);
}

TEST_F(ShortcutsTest, ShakeStaysWithinStrengthFadesAndEndsWhereItBegan) {
    tr->SetLocalPosition({1, 2, 3});
    // The seed must be set before the shake is made, because the random offsets are drawn at
    // creation.
    Tweens::System()->SetRandomSeed(7);
    auto shake = Tweens::ShakePosition(tr, 1.0f, Vector3(0.5f, 0.25f, 0.5f), 10, 90, true);
    const OffsetPath& path = shake->Path();
    // Ten shakes per second over 1 second make ten offsets.
    ASSERT_EQ(path.Offsets.size(), 10u);
    float total = 0;
    for (float d : path.Durations) total += d;
    EXPECT_NEAR(total, 1.0f, 1e-5f);
    float previous = 1e9f;
    for (std::size_t i = 0; i + 1 < path.Offsets.size(); ++i) {
        Vector3 o = path.Offsets[i];
        EXPECT_LE(std::fabs(o.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(o.y), 0.25f + 1e-5f);
        EXPECT_LE(std::fabs(o.z), 0.5f + 1e-5f);
        // Dividing by the strength of each axis puts all three on one scale, so a single length
        // can show the fade although y is allowed half the swing of x and z. The last offset is
        // left out here and checked on its own, as it must be zero.
        float size = Vector3(o.x / 0.5f, o.y / 0.25f, o.z / 0.5f).Magnitude();
        EXPECT_LE(size, previous + 1e-4f);
        previous = size;
    }
    EXPECT_EQ(path.Offsets.back(), Vector3::Zero());
    bool moved = false;
    // One frame could happen to pass close to the start, so movement is collected over nine
    // frames. The tenth completes the second and must bring the node back.
    for (int i = 0; i < 9; ++i) {
        app.Step();
        moved = moved || Vector3::Distance(tr->LocalPosition(), {1, 2, 3}) > 0.05f;
    }
    EXPECT_TRUE(moved);
    app.Step();
    ExpectNear(tr->LocalPosition(), {1, 2, 3}, 1e-5f);
}

TEST_F(ShortcutsTest, ShakeRandomnessComesFromTheSeededOrInjectedGenerator) {
    TweenSystem* system = Tweens::System();
    system->SetRandomSeed(99);
    auto first = Tweens::ShakeRotation(tr, 0.5f, Vector3(10, 10, 10))->Path().Offsets;
    // Setting the same seed again restarts the generator, so the second shake draws the same
    // numbers as the first.
    system->SetRandomSeed(99);
    auto again = Tweens::ShakeRotation(tr, 0.5f, Vector3(10, 10, 10))->Path().Offsets;
    EXPECT_EQ(first, again);

    // Always the low end: first angle 0, each next turn exactly 180 - randomness.
    std::vector<std::pair<float, float>> asked;
    system->SetRandomSource([&](float lo, float hi) {
        asked.emplace_back(lo, hi);
        return lo;
    });
    // A Vector2 path without a target, with a getter that returns a default vector and a setter
    // that does nothing: only the generated offsets matter. 0.3 seconds at 10 per second gives
    // three of them.
    auto planar = Tweens::Path<Vector2>(nullptr, [] { return Vector2{}; }, [](Vector2) {},
                                        OffsetPaths::Shake(0.3f, Vector3(2, 1, 0), 10, 90, false, true, Tweens::RandomRange),
                                        0.3f);
    const auto& o = planar->Path().Offsets;
    ASSERT_EQ(o.size(), 3u);
    // Angle 0 points along x with strength 2. The next angle, -270, points along y with strength
    // 1, so the second offset has not faded.
    ExpectNear(o[0], {2, 0, 0}, 1e-5f);
    ExpectNear(o[1], {0, 1, 0}, 1e-5f);  // 0 - 180 - 90 = -270 degrees
    EXPECT_EQ(asked.front(), (std::pair<float, float>(0.0f, 360.0f)));
    EXPECT_EQ(asked.back(), (std::pair<float, float>(-90.0f, 90.0f)));
    // The generator lambda refers to the local vector asked and must be removed before that vector
    // goes out of scope.
    system->SetRandomSource(nullptr);
}

TEST_F(ShortcutsTest, PunchSwingsOutFirstAndReturns) {
    tr->SetLocalScale({1, 1, 1});
    // 10 per second over 0.5 seconds makes five offsets. The first is the full punch; with
    // elasticity 0.5 the swing back is at most half as long.
    auto punch = Tweens::PunchScale(tr, Vector3(0.5f, 0.5f, 0), 0.5f, 10, 0.5f);
    const auto& o = punch->Path().Offsets;
    ASSERT_EQ(o.size(), 5u);
    ExpectNear(o[0], {0.5f, 0.5f, 0});
    EXPECT_LT(o[1].x, 0.0f);
    EXPECT_LE(o[1].Magnitude(), o[0].Magnitude() * 0.5f + 1e-5f);
    app.Step(5);
    ExpectNear(tr->LocalScale(), {1, 1, 1}, 1e-5f);
}

// The shortcuts still return a usable, inactive tween for a null transform, so chained setters
// need no null check.
TEST_F(ShortcutsTest, NullTransformIsLoggedAndHarmless) {
    LogCapture capture;
    auto t = Tweens::LocalMove(nullptr, Vector3(1, 1, 1), 1.0f);
    auto s = Tweens::ShakePosition(nullptr, 1.0f, Vector3(1, 1, 1));
    t->SetEase(Ease::OutBack)->SetDelay(1);
    app.Step(2);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(capture.Count(LogLevel::Error, "the transform is null"), 2);
}

// Stand-ins with the accessor names the UI shortcuts look for.
struct FakeRect : Behaviour {
    Vector2 anchored, size;
    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; }
    Vector2 SizeDelta() const { return size; }
    void SetSizeDelta(Vector2 v) { size = v; }
};
struct FakeGroup : Behaviour {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};
struct FakeImage : Behaviour {
    // Starts opaque, so a fade to 0.5 stands at 0.75 halfway.
    Color color = Color::White();
    float fill = 1;
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
};

TEST_F(ShortcutsTest, UiShortcutsWorkThroughAccessors) {
    auto* rect = go->AddComponent<FakeRect>();
    auto* group = go->AddComponent<FakeGroup>();
    auto* image = go->AddComponent<FakeImage>();
    rect->anchored = {10, 20};
    // AnchorPosX has to leave y alone: x goes from 10 to 30 and is 20 at half time, while y keeps
    // its 20.
    Tweens::AnchorPosX(rect, 30, 1.0f)->SetEase(Ease::Linear);
    Tweens::SizeDelta(rect, Vector2(100, 50), 1.0f);
    Tweens::Fade(group, 0, 1.0f);
    Tweens::Fade(image, 0.5f, 1.0f)->SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0.25f, 1.0f);
    app.Step(5);
    EXPECT_NEAR(rect->anchored.x, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect->anchored.y, 20.0f);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    // The fade and the fill both have the image as their target, so one call finds two tweens and
    // jumps them to their end values. The tweens on rect and group are not touched and finish in
    // the next five frames.
    EXPECT_EQ(Tweens::KillTarget(image, true), 2);
    EXPECT_FLOAT_EQ(image->fill, 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    app.Step(5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(rect->size, Vector2(100, 50));

    Tweens::ColorTo(image, Color::Red(), 0.5f)->SetEase(Ease::Linear);
    Tweens::AnchorPosY(rect, 0, 0.5f);
    auto shake = Tweens::ShakeAnchorPos(rect, 0.5f, Vector2(5, 5));
    app.Step(3);
    // Destroys the node and its components while all three new tweens are in mid-run. The
    // following frames must drop these tweens without calling accessors on the dead components.
    Object::DestroyImmediate(go);
    app.Step(5);
    EXPECT_FALSE(shake->IsActive());
    EXPECT_EQ(Tweens::System()->ActiveCount(), 0);
}

// Without fading the offsets do not shrink towards the end, so the return to (3, 4) depends on the
// final offset being zero.
TEST_F(ShortcutsTest, ShakeOfAnchoredPositionEndsWhereItBegan) {
    auto* rect = go->AddComponent<FakeRect>();
    rect->anchored = {3, 4};
    auto shake = Tweens::ShakeAnchorPos(rect, 0.5f, Vector2(5, 5), 10, 45, false);
    app.Step(2);
    EXPECT_GT(Vector2::Distance(rect->anchored, {3, 4}), 0.1f);
    app.Step(3);
    EXPECT_EQ(rect->anchored, Vector2(3, 4));
}

}  // namespace

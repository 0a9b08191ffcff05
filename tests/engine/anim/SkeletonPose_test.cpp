// How a skeleton's sprite parts move: the kind of motion an animation's name asks for, and the
// poses of each kind over its duration.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonPose.h"

namespace {

using engine::MotionOfAnimation;
using engine::PoseOf;
using engine::SkeletonMotion;
using engine::SkeletonPartData;
using engine::SkeletonPartPose;

TEST(SkeletonPoseTest, TheAnimationsOfTheContentAskForTheirKindOfMotion) {
    struct Case {
        const char* animation;
        SkeletonMotion motion;
    };
    const Case cases[] = {
        {"cold", SkeletonMotion::Bob},        {"burning", SkeletonMotion::Flicker}, {"ignite", SkeletonMotion::Appear},
        {"flicker_a", SkeletonMotion::Flicker}, {"flicker_b", SkeletonMotion::Flicker}, {"roar", SkeletonMotion::Flicker},
        {"folded", SkeletonMotion::Bob},      {"standing", SkeletonMotion::Bob},    {"unfold", SkeletonMotion::Appear},
        {"flap", SkeletonMotion::Sway},       {"wave", SkeletonMotion::Sway},       {"parked", SkeletonMotion::Bob},
        {"running", SkeletonMotion::Sway},    {"arrive", SkeletonMotion::Arrive},   {"whistle", SkeletonMotion::Sway},
        {"loop", SkeletonMotion::Sway},       {"parade", SkeletonMotion::Sway},     {"down2", SkeletonMotion::Drop},
        {"open", SkeletonMotion::Appear},     {"idle", SkeletonMotion::Bob},        {"still", SkeletonMotion::Still},
    };
    for (const Case& c : cases) EXPECT_EQ(MotionOfAnimation(c.animation), c.motion) << c.animation;
}

bool AtRest(const SkeletonPartPose& p) {
    return p.Visible && p.OffsetX == 0 && p.OffsetY == 0 && p.ScaleX == 1 && p.ScaleY == 1 && p.Degrees == 0 && p.Alpha == 1;
}

TEST(SkeletonPoseTest, EachKindMovesItsPartOverTheDurationAndOneShotsSettle) {
    const SkeletonPartData part{"box", "UI_BOX", {}, "", {}};
    // Appearing: small and faint at the start, past its size on the way, whole at the end and after.
    const SkeletonPartPose start = PoseOf(part, "open", 0, 0.5f);
    EXPECT_LT(start.ScaleX, 0.5f);
    EXPECT_LT(start.Alpha, 0.1f);
    float largest = 0;
    for (float t = 0; t <= 0.5f; t += 0.01f) largest = std::max(largest, PoseOf(part, "open", t, 0.5f).ScaleX);
    EXPECT_GT(largest, 1.05f) << "it overshoots";
    for (float t : {0.5f, 3.0f}) {
        const SkeletonPartPose end = PoseOf(part, "open", t, 0.5f);
        EXPECT_NEAR(end.ScaleX, 1, 1e-3f) << t;
        EXPECT_NEAR(end.Alpha, 1, 1e-3f) << t;
    }
    // Arriving from the left, dropping from above: away at the start, home at the end.
    EXPECT_LT(PoseOf(part, "arrive", 0, 1.8f).OffsetX, -0.5f);
    EXPECT_NEAR(PoseOf(part, "arrive", 1.8f, 1.8f).OffsetX, 0, 1e-3f);
    EXPECT_GT(PoseOf(part, "down2", 0, 0.5f).OffsetY, 0.5f);
    EXPECT_NEAR(PoseOf(part, "down2", 0.5f, 0.5f).OffsetY, 0, 1e-3f);
    // Bobbing: up a quarter into the cycle, down three quarters in, the same a cycle later.
    EXPECT_GT(PoseOf(part, "idle", 0.25f, 1).OffsetY, 0.02f);
    EXPECT_LT(PoseOf(part, "idle", 0.75f, 1).OffsetY, -0.02f);
    EXPECT_NEAR(PoseOf(part, "idle", 1.25f, 1).OffsetY, PoseOf(part, "idle", 0.25f, 1).OffsetY, 1e-4f);
    // Flickering and swaying change the part from moment to moment.
    float lowest = 2, highest = 0, turned = 0;
    for (float t = 0; t < 1; t += 0.02f) {
        const float y = PoseOf(part, "flicker_a", t, 1).ScaleY;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        turned = std::max(turned, std::fabs(PoseOf(part, "flap", t, 1.2f).Degrees));
    }
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_GT(turned, 4.0f);
    EXPECT_TRUE(AtRest(PoseOf(part, "", 0.3f, 1))) << "nothing playing: the rest pose";
}

TEST(SkeletonPoseTest, APartShowsOnlyInItsAnimationsAndAStillPartNeverMoves) {
    const SkeletonPartData flame{"flame", "FLAME", {0.2f, 0.2f, 0.6f, 0.6f}, "", {"burning", "roar"}};
    EXPECT_FALSE(PoseOf(flame, "cold", 0.5f, 2).Visible);
    EXPECT_TRUE(PoseOf(flame, "burning", 0.5f, 1.5f).Visible);
    EXPECT_TRUE(PoseOf(flame, "roar", 0.5f, 1.6f).Visible);

    const SkeletonPartData hearth{"hearth", "HEARTH", {}, "still", {}};
    for (const char* animation : {"cold", "ignite", "roar", "flap", "arrive"})
        for (float t : {0.0f, 0.3f, 0.9f}) EXPECT_TRUE(AtRest(PoseOf(hearth, animation, t, 1))) << animation << " " << t;

    const SkeletonPartData smoke{"smoke", "SMOKE", {}, "flicker", {}};
    bool moved = false;
    for (float t = 0; t < 1; t += 0.05f) moved = moved || PoseOf(smoke, "parked", t, 2).ScaleY != 1;
    EXPECT_TRUE(moved) << "a part's own motion whatever the animation";
}

}  // namespace

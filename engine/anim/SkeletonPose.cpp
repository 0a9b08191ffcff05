/*
 * Computes how a sprite part is moved, scaled and faded at a given time, with no state kept
 * between calls. A word in the animation's name, or in the part's own motion, selects a kind of
 * motion, and PoseOf evaluates that kind's formula. One-shot kinds ease towards a rest pose, while
 * repeating kinds use whole sine cycles so that the loop joins without a jump.
 */
#include "engine/anim/SkeletonPose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

struct Kind {
    const char* word;
    SkeletonMotion motion;
};
// Looked for in this order, so "flicker_a" is a flicker and "down2" a drop.
constexpr std::array<Kind, 24> kKinds = {{
    {"still", SkeletonMotion::Still},     {"open", SkeletonMotion::Appear},      {"ignite", SkeletonMotion::Appear},
    {"unfold", SkeletonMotion::Appear},   {"show", SkeletonMotion::Appear},      {"pop", SkeletonMotion::Appear},
    {"appear", SkeletonMotion::Appear},   {"arrive", SkeletonMotion::Arrive},    {"enter", SkeletonMotion::Arrive},
    {"down", SkeletonMotion::Drop},       {"fall", SkeletonMotion::Drop},        {"land", SkeletonMotion::Drop},
    {"flicker", SkeletonMotion::Flicker}, {"burn", SkeletonMotion::Flicker},     {"roar", SkeletonMotion::Flicker},
    {"flame", SkeletonMotion::Flicker},   {"glow", SkeletonMotion::Flicker},     {"flap", SkeletonMotion::Sway},
    {"wave", SkeletonMotion::Sway},       {"run", SkeletonMotion::Sway},         {"loop", SkeletonMotion::Sway},
    {"whistle", SkeletonMotion::Sway},    {"parade", SkeletonMotion::Sway},      {"shake", SkeletonMotion::Sway},
}};

// Overshoots past 1 and settles: 0 at t = 0, 1 at t = 1.
float BackOut(float t) {
    // Sets the overshoot: with 1.9 the curve peaks at about 1.12 near t = 0.56.
    constexpr float s = 1.9f;
    const float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

// Four parabolas that meet at 1, with dips to 0.75, 0.9375 and about 0.984 between the landings.
// The constants depend on each other (7.5625 is 2.75 squared), so changing one opens a jump.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// Words match anywhere in the name and are case-sensitive: "countdown" is a drop because of
// "down", and "idle" matches nothing and bobs.
SkeletonMotion MotionOfAnimation(std::string_view animation) {
    for (const Kind& kind : kKinds)
        if (animation.find(kind.word) != std::string_view::npos) return kind.motion;
    if (animation.find("spin") != std::string_view::npos) return SkeletonMotion::Sway;
    return SkeletonMotion::Bob;
}

SkeletonPartPose PoseOf(const SkeletonPartData& part, std::string_view animation, float time, float duration) {
    SkeletonPartPose pose;
    // Checked before the empty name below, so a part limited to certain animations is also hidden
    // while none of them plays.
    if (!part.Shows.empty() && std::find(part.Shows.begin(), part.Shows.end(), animation) == part.Shows.end()) {
        pose.Visible = false;
        return pose;
    }
    if (animation.empty()) return pose;
    // A part's own motion goes through the same word table as animation names.
    const SkeletonMotion motion = part.Motion.empty() ? MotionOfAnimation(animation) : MotionOfAnimation(part.Motion);
    // The minimum keeps the divisions below valid for animations without length.
    const float length = std::max(duration, 0.05f);
    // One-shot kinds run once over the duration and then hold; repeating kinds cycle with it.
    const float once = std::clamp(time / length, 0.0f, 1.0f);
    // Wraps into 0 to 1: 2.5 s into a 2 s animation gives 0.25.
    const float phase = std::fmod(std::max(time, 0.0f), length) / length;
    switch (motion) {
        case SkeletonMotion::Still: break;
        case SkeletonMotion::Appear: {
            // Grows from 0.3 to about 1.08 and settles at 1; the part is fully opaque after a
            // quarter of the time.
            const float grow = 0.3f + 0.7f * BackOut(once);
            pose.ScaleX = pose.ScaleY = grow;
            pose.Alpha = std::min(1.0f, once * 4);
            break;
        }
        case SkeletonMotion::Arrive:
            pose.OffsetX = -0.8f * (1 - BackOut(once));
            // The last factor fades the wobble out, so the part comes to rest upright.
            pose.Degrees = 8 * std::sin(once * kTau * 2) * (1 - once);
            break;
        case SkeletonMotion::Drop:
            pose.OffsetY = 0.6f * (1 - BounceOut(once));
            pose.ScaleX = 1 + 0.08f * std::sin(once * kTau * 1.5f) * (1 - once);
            break;
        case SkeletonMotion::Flicker: {
            // The strength follows the animation's name even when the part's own motion chose the
            // flicker.
            const bool strong = animation.find("roar") != std::string_view::npos;
            const float amount = strong ? 0.2f : 0.09f;
            // The weights add up to 1, so the wave stays within -1 to 1 and the height changes by
            // at most 20 or 9 percent. The width moves the other way, by less.
            const float wave = std::sin(phase * kTau * 3) * 0.6f + std::sin(phase * kTau * 5 + 1.3f) * 0.4f;
            pose.ScaleY = 1 + amount * wave;
            pose.ScaleX = 1 - amount * 0.4f * wave;
            pose.OffsetY = amount * 0.5f * wave;
            pose.Alpha = 0.88f + 0.12f * std::sin(phase * kTau * 4);
            break;
        }
        case SkeletonMotion::Sway:
            pose.Degrees = 7 * std::sin(phase * kTau * 2);
            // The absolute value lifts the part at both ends of a swing and lowers it in the
            // middle.
            pose.OffsetY = 0.04f * std::fabs(std::sin(phase * kTau * 2));
            break;
        case SkeletonMotion::Bob:
            pose.OffsetY = 0.045f * std::sin(phase * kTau);
            // The quarter-turn shift makes the stretch greatest as the part passes its middle
            // height on the way up.
            pose.ScaleY = 1 + 0.02f * std::sin(phase * kTau + 1.57f);
            break;
    }
    return pose;
}

}  // namespace engine

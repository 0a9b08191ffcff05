// SkeletonPose: where a skeleton's sprite part stands at a moment of an animation. A skeleton's
// data names its parts (a sprite each, placed in the node's rect); an animation moves them by the
// kind its name tells, over its duration:
//
//   appear   "open", "ignite", "unfold", "show", "pop"     grows from small past its size and settles
//   arrive   "arrive", "enter"                              slides in from the left and settles
//   drop     "down", "fall", "land"                         falls in from above with a bounce
//   flicker  "flicker", "burn", "roar", "flame", "glow"     stretches up and down and brightens, quickly
//   sway     "flap", "wave", "run", "loop", "whistle",      rocks to and fro and bobs
//            "parade", "shake", "spin"
//   bob      anything else ("idle", "cold", "folded",       rises and sinks gently, once a duration
//            "parked", "standing")
//
// A part with Motion "still" stands still in every animation; a part with a Motion of its own
// (one of the kinds' names) moves that way whatever the animation; a part with a Shows list is
// drawn only while one of those animations plays (a flame only while the fire burns).
#pragma once

#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

enum class SkeletonMotion { Still, Appear, Arrive, Drop, Flicker, Sway, Bob };

// The kind an animation's name asks for.
SkeletonMotion MotionOfAnimation(std::string_view animation);

struct SkeletonPartPose {
    bool Visible = true;
    float OffsetX = 0, OffsetY = 0;  // in fractions of the part's own size
    float ScaleX = 1, ScaleY = 1;
    float Degrees = 0;  // counter-clockwise
    float Alpha = 1;
};

// The part's pose `time` seconds into `animation` (of `duration` seconds; a loop's time wraps).
// An empty animation name is the rest pose.
SkeletonPartPose PoseOf(const SkeletonPartData& part, std::string_view animation, float time, float duration);

}  // namespace engine

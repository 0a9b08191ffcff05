// Ease curves for tweens: each maps a normalized time in [0, 1] to an eased fraction, 0 at the
// start and 1 at the end (Back and Elastic overshoot in between).
//
// The formulas are the standard Penner equations as written on easings.net. Back takes an
// overshoot (default 1.70158). Elastic takes an amplitude and a period in fractions of the
// duration: an amplitude below 1 reads as 1, a period of 0 reads as 0.3 (0.45 for InOutElastic),
// so the defaults give exactly the easings.net curves. Note that this differs from the library
// that the game's rules were written against, whose default elastic amplitude is 1.70158 (the
// shared overshoot value); pass it explicitly to get that curve.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    InExpo, OutExpo, InOutExpo,
};

namespace Easing {

inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr float DefaultAmplitude = 1.0f;

// `t` is clamped to [0, 1]. `overshootOrAmplitude` is the Back overshoot or the Elastic amplitude;
// `period` only matters for Elastic.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
// With the defaults: overshoot 1.70158 for Back, amplitude 1 and period 0 for Elastic.
float Evaluate(Ease ease, float t);

}  // namespace Easing

}  // namespace engine

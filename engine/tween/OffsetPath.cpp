/*
 * Builds the offset lists up front from plain numbers. Both builders fix the segment count first,
 * then the durations, then fill all offsets but the last, which keeps the zero it was assigned.
 * Shake draws from the caller's random source; Punch is deterministic.
 */
#include "engine/tween/OffsetPath.h"

#include <algorithm>
#include <cmath>

namespace engine::OffsetPaths {

namespace {

// At least 2, so one real offset precedes the closing zero. The product is truncated: 10 * 0.15 is
// 1.5, becomes 1 and is raised to 2.
int SegmentCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Segment i lasts in proportion to i + 1 when growing, otherwise all last the same.
std::vector<float> SegmentDurations(int n, float duration, bool growing) {
    std::vector<float> d(n);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        d[i] = growing ? static_cast<float>(i + 1) / static_cast<float>(n) : 1.0f / static_cast<float>(n);
        sum += d[i];
    }
    // Scales the weights to the requested total. Growing, with n = 4 and duration 1: 0.25, 0.5,
    // 0.75, 1 sum to 2.5 and become 0.1, 0.2, 0.3, 0.4.
    for (float& s : d) s = static_cast<float>(s * duration / sum);
    return d;
}

Vector3 ClampMagnitude(Vector3 v, float max) {
    float m = v.Magnitude();
    return m > max && m > 0 ? v * (max / m) : v;
}

}  // namespace

OffsetPath Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, bool planar,
                 const Random& random) {
    const int n = SegmentCount(vibrato, duration);
    OffsetPath path;
    path.Durations = SegmentDurations(n, duration, fadeOut);
    path.Offsets.assign(n, Vector3::Zero());
    float angle = random(0.0f, 360.0f);
    float fade = 1.0f;
    for (int i = 0; i < n - 1; ++i) {
        // The order of the draws (turn, then tilt) is part of the result: a seeded source gives
        // another path if they are swapped.
        if (i > 0) angle = angle - 180.0f + random(-randomness, randomness);
        Vector3 dir(std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0.0f);
        if (!planar) dir = Quaternion::AngleAxis(random(-randomness, randomness), Vector3::Up()) * dir;
        path.Offsets[i] = Vector3::Scale(dir, strength) * fade;
        if (fadeOut) fade -= 1.0f / static_cast<float>(n);
    }
    return path;
}

OffsetPath Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
    elasticity = Mathf::Clamp01(elasticity);
    const int n = SegmentCount(vibrato, duration);
    OffsetPath path;
    path.Durations = SegmentDurations(n, duration, true);
    path.Offsets.assign(n, Vector3::Zero());
    float strength = punch.Magnitude();
    const float decay = strength / static_cast<float>(n);
    // Length 10, n = 5 and elasticity 0.5 lose 2 per step: 10, -4, 6, -2, then the closing 0.
    for (int i = 0; i < n - 1; ++i) {
        if (i == 0) path.Offsets[i] = punch;
        else if (i % 2 == 1) path.Offsets[i] = -ClampMagnitude(punch, strength * elasticity);
        else path.Offsets[i] = ClampMagnitude(punch, strength);
        strength -= decay;
    }
    return path;
}

}  // namespace engine::OffsetPaths

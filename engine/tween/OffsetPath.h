// Offset paths for punch and shake: a list of offsets from the start value, each reached at the
// end of its own segment. The last offset is zero, so the tween ends where it began.
//
// Shake: n = max(2, int(vibrato * duration)) segments. The first direction has a random angle;
// each next one turns about 180 degrees, plus or minus `randomness` degrees. Offsets are that unit
// direction scaled per axis by `strength`; with fadeOut they shrink linearly and later segments
// last longer. Planar shakes stay in the XY plane; others tilt each direction about the up axis
// by a random angle within `randomness`.
// Punch: the first offset is `punch`, then it swings back and forth (backswings limited by
// `elasticity` in [0, 1]) with a strength decaying linearly to zero.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct OffsetPath {
    std::vector<Vector3> Offsets;
    std::vector<float> Durations;  // seconds per segment; they sum to the duration
};

namespace OffsetPaths {

using Random = std::function<float(float min, float max)>;

OffsetPath Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, bool planar,
                 const Random& random);
OffsetPath Punch(Vector3 punch, float duration, int vibrato, float elasticity);

}  // namespace OffsetPaths

}  // namespace engine

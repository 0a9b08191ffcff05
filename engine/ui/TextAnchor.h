// Where content sits inside a rectangle (text inside its label, children inside a layout group).
#pragma once

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float AnchorAcross(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorDown(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine

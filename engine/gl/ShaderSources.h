// The GLSL sources of the backend's programs: one program shades every world material (the
// shader name picks a mode), one draws the UI.
#pragma once

namespace engine::shadersources {

extern const char* const WorldVertex;
extern const char* const WorldFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

// Values of the world program's uMode.
enum WorldMode { Lit = 0, FlatColor = 1, Floor = 2, Depth = 3 };
inline constexpr int MaxLights = 8;
// The world program's per-instance attributes start here (see WorldVertex).
inline constexpr int FirstInstanceAttribute = 3;
inline constexpr int InstanceAttributes = 9;

}  // namespace engine::shadersources

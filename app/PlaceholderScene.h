// The desktop game's stand-in first scene, until the game's own launch flow exists: a camera, a
// light, a floor and a few procedural meshes, and a canvas with a top bar, a title and a play
// button. Its layout values are public so the windowed smoke test checks the same numbers.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace placeholder {

// On the 1080 x 1920 reference screen.
inline constexpr float TopBarHeight = 200;
inline constexpr engine::Color TopBarColor{0.16f, 0.20f, 0.35f, 1.0f};
inline constexpr const char* Title = "Trayfall";
inline constexpr float TitleSize = 80;
inline constexpr const char* PlayButtonSprite = "btn_play";  // no picture yet: drawn as its placeholder
inline constexpr engine::Vector2 PlayButtonSize{480, 160};
inline constexpr float PlayButtonBottom = 160;  // from the bottom edge, centred across
inline constexpr engine::Color SkyColor{0.55f, 0.75f, 0.95f, 1.0f};
inline constexpr engine::Color FloorColor{0.85f, 0.78f, 0.62f, 1.0f};
inline constexpr engine::Color BoxColor{0.85f, 0.15f, 0.12f, 1.0f};

void BuildScene(engine::Scene& scene);

}  // namespace placeholder

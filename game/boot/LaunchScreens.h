// The launch screens, the first scenes of the build: LaunchScreenAdapter (build scene 0) and
// LoadingScreen (build scene 1) each fit their picture to the screen, wait a moment and load the
// next build scene on top of their own; the last, "Launch", holds the boot component. The boot
// unloads build scene 0 once it runs; the screens' objects go with their scenes, while everything
// made to survive scene loads stays.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

// The build's scenes in build order; the game states' scenes ("Main", "Game") are loaded by name.
inline constexpr std::array<std::string_view, 3> BuildScenes = {"LaunchScreen", "LoadingScreen", "Launch"};
// The build index of a scene, -1 for one outside the build list.
int BuildIndexOf(std::string_view sceneName);
// Loads the build scene after `own` additively, when there is one; false otherwise.
bool LoadNextBuildScene(const engine::Scene* own);
// Unloads build scene 0 when it is loaded; false when it was not.
bool UnloadFirstBuildScene();

class LaunchScreenAdapter : public engine::Behaviour {
public:
    static constexpr float WaitSeconds = 0.6f;

    // The background picture (set when the scene is built).
    engine::RectTransform* mBg_Normal = nullptr;

    void Start() override;
    // The picture covers the component's own area and keeps its aspect: scaled by
    // max(W / w0, H / h0) from its size as laid out, placed at (0, 0).
    void FitBackground();

private:
    engine::Coroutine Run();

    bool sizeKnown_ = false;
    engine::Vector2 laidOut_;
};

class LoadingScreen : public engine::Behaviour {
public:
    static constexpr float WaitSeconds = 0.3f;

    // The loading picture's rect (set when the scene is built).
    engine::RectTransform* Loading = nullptr;

    void Start() override;
    // On a screen taller (relative to its width) than the picture, the picture is scaled by H / h on
    // every axis; otherwise it keeps scale 1.
    void FitLoading();

private:
    engine::Coroutine Run();
};

}  // namespace game

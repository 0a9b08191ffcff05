#include "game/boot/LaunchScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

engine::SceneManager* Scenes() {
    engine::Application* app = engine::Application::Current();
    return app ? &app->Scenes() : nullptr;
}

// The component's own area, with the root canvas laid out for the current screen first.
engine::Vector2 OwnSize(const engine::Component& component) {
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* own = engine::RectTransform::Of(component.transform());
    return own ? own->Size() : engine::Vector2{};
}

}  // namespace

int BuildIndexOf(std::string_view sceneName) {
    auto it = std::find(BuildScenes.begin(), BuildScenes.end(), sceneName);
    return it == BuildScenes.end() ? -1 : static_cast<int>(it - BuildScenes.begin());
}

bool LoadNextBuildScene(const engine::Scene* own) {
    // The next scene after the component's own: with additive loads the active scene stays the
    // first one, so counting from it would load the second screen again.
    const int index = own ? BuildIndexOf(own->Name()) : -1;
    engine::SceneManager* scenes = Scenes();
    if (!scenes || index < 0 || index + 1 >= static_cast<int>(BuildScenes.size())) return false;
    scenes->LoadSceneAsync(std::string(BuildScenes[index + 1]), engine::LoadSceneMode::Additive);
    return true;
}

bool UnloadFirstBuildScene() {
    engine::SceneManager* scenes = Scenes();
    const std::string first(BuildScenes[0]);
    if (!scenes || !scenes->GetSceneByName(first)) return false;
    scenes->UnloadSceneAsync(first);
    return true;
}

void LaunchScreenAdapter::Start() { StartCoroutine(Run()); }

void LaunchScreenAdapter::FitBackground() {
    if (!mBg_Normal) return;
    if (!sizeKnown_) {
        laidOut_ = mBg_Normal->SizeDelta();
        sizeKnown_ = true;
    }
    const engine::Vector2 area = OwnSize(*this);
    if (laidOut_.x <= 0 || laidOut_.y <= 0) return;
    const float scale = std::max(area.x / laidOut_.x, area.y / laidOut_.y);
    mBg_Normal->SetSizeDelta(laidOut_ * scale);
    mBg_Normal->SetAnchoredPosition({0, 0});
}

engine::Coroutine LaunchScreenAdapter::Run() {
    FitBackground();
    co_await engine::WaitForSeconds(WaitSeconds);
    // The screen-density step is for Android devices only; this build is none.
    LoadNextBuildScene(gameObject()->GetScene());
}

void LoadingScreen::Start() { StartCoroutine(Run()); }

void LoadingScreen::FitLoading() {
    if (!Loading) return;
    const engine::Vector2 area = OwnSize(*this);
    const engine::Vector2 picture = Loading->SizeDelta();
    float scale = 1;
    if (area.x > 0 && picture.x > 0 && picture.y > 0 && area.y / area.x > picture.y / picture.x) scale = area.y / picture.y;
    Loading->SetLocalScale({scale, scale, scale});
}

engine::Coroutine LoadingScreen::Run() {
    FitLoading();
    co_await engine::WaitForSeconds(WaitSeconds);
    LoadNextBuildScene(gameObject()->GetScene());
}

}  // namespace game

// The home tab's scene over the shipped content: building our largest scene from its template
// (instantiate, every node's sorting and visibility, its animated node set up), and one frame of
// the shown scene with its animated nodes running their idles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ResourceMgr.h"
#include "game/data/LocalStore.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/scene/SceneBuildViews.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"
#include "game/ui/GameWindows.h"

namespace {

using namespace game;

// The shipped scene with the most nodes, loaded and shown once; null with the reason on failure.
struct ShownScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_scene";
    engine::Application app;
    SceneObjGroup* group = nullptr;
    const SceneConfig* config = nullptr;
    std::string error;

    ShownScene() {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        app.AddSystem<engine::AssetManager>(app.MainThread(), std::filesystem::path(TRAYFALL_BUILT_ASSETS));
        LocalStore::Init(engine::DataFolder(data));
        RegisterGameWindows();
        RegisterSceneBuildViews();
        MissionDataManager::GetInstance().Load();
        SceneDataManager::GetInstance().Load();
        ScenePosOrderManager::GetInstance().Load();
        LoadSceneSkeletons();
        SceneStatusManager::GetInstance().Load();
        for (const std::string& name : MissionDataManager::GetInstance().SceneNames()) {
            const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData(name);
            if (scene && (!config || scene->Nodes.size() > config->Nodes.size())) config = scene;
        }
        if (!config) {
            error = "no scene tables in " + std::string(TRAYFALL_BUILT_ASSETS);
            return;
        }
        ResourceMgr::Load(config->Name, true);
        // The file is read on the loader's thread: a few real milliseconds.
        for (int i = 0; i < 2000 && !ResourceMgr::IsLoaded(config->Name); ++i) {
            app.Step(1.0f / 60);
            ResourceMgr::Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("home_canvas");
        root->AddComponent<engine::Canvas>()->SetSortingOrder(100);
        group = root->AddComponent<SceneObjGroup>();
        Show();
        if (!group->DrawsScene())
            error = "scene " + config->Name + " did not build (template loaded: " +
                    (ResourceMgr::IsLoaded(config->Name) ? "yes" : "no") + ")";
    }
    ~ShownScene() {
        LocalStore::Close();
        std::filesystem::remove_all(data);
    }
    void Show() {
        group->ShowScene(*config, *SceneStatusManager::GetInstance().GetSceneStatus(config->Name),
                         *ScenePosOrderManager::GetInstance().GetSceneInfo(config->Name));
    }
};

void BM_ShowLargestScene(benchmark::State& state) {
    ShownScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    for (auto _ : state) {
        scene.Show();
        // The replaced instance goes at the end of the frame, as it does in the game.
        state.PauseTiming();
        scene.app.Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetLabel(scene.config->Name + ", " + std::to_string(scene.config->Nodes.size()) + " nodes");
}
BENCHMARK(BM_ShowLargestScene)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameWithIdles(benchmark::State& state) {
    ShownScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    // Every animated node one level up, so its level-up sequence runs into its idles.
    std::vector<std::string> animated;
    for (const SceneNodeConfig& node : scene.config->Nodes)
        if (node.Kind == NodeDisplayKind::skeletal) animated.push_back(node.NodeName);
    SceneStatusManager::GetInstance().LevelUpNodes(scene.config->Name, animated);
    scene.group->mSceneObject->PlayNodesShow(animated, {});
    for (int i = 0; i < 600; ++i) scene.app.Step(1.0f / 60);  // past the level-up sequences
    for (auto _ : state) scene.app.Step(1.0f / 60);
    state.SetLabel(std::to_string(animated.size()) + " animated nodes");
}
BENCHMARK(BM_SceneFrameWithIdles)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "game/scenebuild/scene/SceneBuildViews.h"

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/GameLog.h"
#include "game/scenebuild/scene/SceneObjGroup.h"

namespace game {

void RegisterSceneBuildViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<SceneObjGroup>("SceneObjGroup");
}

void LoadSceneSkeletons() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) return;
    engine::AssetResult<engine::TextAsset> text = assets->Load<engine::TextAsset>(SceneSkeletonsAddress);
    if (!text.Ok()) {
        GameLog::LogWarning("Scene skeletons: " + text.Error);
        return;
    }
    engine::SkeletonDataRegistry::Instance().RegisterJson(text.Value->Text, SceneSkeletonsAddress);
    assets->Release<engine::TextAsset>(SceneSkeletonsAddress);
}

}  // namespace game

#include "game/scenebuild/scene/ScenePosOrderManager.h"

#include "engine/assets/AssetManager.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/scenebuild/core/JsonParseUtil.h"
#include "game/scenebuild/core/MissionDataManager.h"

namespace game {

const OutPut_NodeInfo* OutPut_SceneInfo::GetNodeInfo(std::string_view nodeName) const {
    for (const OutPut_NodeInfo& node : node_list)
        if (node.node_name == nodeName) return &node;
    return nullptr;
}

void ScenePosOrderManager::Load() {
    scenes_.clear();
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) return;
    for (const std::string& scene : MissionDataManager::GetInstance().SceneNames()) {
        const std::string address = std::string(LayoutFolder) + scene;
        engine::AssetResult<engine::TextAsset> text = assets->Load<engine::TextAsset>(address);
        if (!text.Ok()) {
            GameLog::LogWarning("ScenePosOrderManager: no layout for scene " + scene + ": " + text.Error);
            continue;
        }
        AddLayout(scene, text.Value->Text);
        assets->Release<engine::TextAsset>(address);
    }
    if constexpr (IsDeveloperBuild) GameLog::Log("ScenePosOrderManager 数据的数量：" + std::to_string(scenes_.size()));
}

bool ScenePosOrderManager::AddLayout(const std::string& sceneName, std::string_view text) {
    std::optional<OutPut_SceneInfo> info = JsonParseUtil::TryDeserialize<OutPut_SceneInfo>(text);
    if (!info) {
        GameLog::LogError("ScenePosOrderManager: the layout of scene " + sceneName + " is not a layout record");
        return false;
    }
    scenes_[sceneName] = std::move(*info);
    return true;
}

const OutPut_SceneInfo* ScenePosOrderManager::GetSceneInfo(std::string_view sceneName) const {
    auto it = scenes_.find(sceneName);
    return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace game

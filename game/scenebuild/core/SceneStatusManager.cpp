/*
 * Keeps a build level for each node, in a list made by matching the mission scene order against
 * the node table, so both tables must be loaded before Load. The one saved scene is then laid over
 * that list. LevelUpNodes raises levels in memory and writes its scene back under the same single
 * key. Both paths lower a level that exceeds the node's MaxLevel.
 */
#include "game/scenebuild/core/SceneStatusManager.h"

#include <algorithm>
#include <optional>

#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/scenebuild/core/FirstNamed.h"
#include "game/scenebuild/core/JsonParseUtil.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"

namespace game {

void SceneStatusManager::Load() {
    statusList_.clear();
    const SceneDataManager& scenes = SceneDataManager::GetInstance();
    for (const std::string& sceneName : MissionDataManager::GetInstance().SceneNames()) {
        const SceneConfig* config = scenes.GetSceneData(sceneName);
        // A scene that has missions but no node rows gets no entry, so GetSceneStatus gives null
        // for it.
        if (!config) continue;
        SceneStatusInfo& status = statusList_.emplace_back(sceneName);
        for (const SceneNodeConfig& node : config->Nodes) status.node_list.emplace_back(node.NodeName);
    }

    const std::string text = LocalStore::GetStringByName(KeyStatusData);
    if (text.empty()) return;
    std::optional<SceneStatusInfo> saved = JsonParseUtil::TryDeserialize<SceneStatusInfo>(text);
    // Unreadable text, or below a saved scene that is no longer in the list, leaves every node at
    // level 0.
    if (!saved) return;
    SceneStatusInfo* status = FindScene(saved->scene_name);
    if (!status) return;
    const SceneConfig* config = scenes.GetSceneData(saved->scene_name);
    for (NodeStatusInfo& node : status->node_list) {
        const NodeStatusInfo* old = saved->GetNodeStatus(node.node_name);
        // A node added to the table after the save is not found here and stays at level 0.
        if (!old) continue;
        node.level = old->level;
        const SceneNodeConfig* nodeConfig = config ? config->GetNode(node.node_name) : nullptr;
        const int maxLevel = nodeConfig ? nodeConfig->MaxLevel : 0;
        if (node.level > maxLevel) {
#ifdef TRAYFALL_DEV
            GameLog::LogErrorFormat("节点等级，超出最高等级 {0} {1}", node.level, maxLevel);
#endif
            // A saved level 5 with a MaxLevel of 3 becomes 3. The lowered value is only in memory
            // until this scene is next saved.
            node.level = maxLevel;
        }
    }
}

// The pointer leads into statusList_ and does not survive another Load, which rebuilds the list.
SceneStatusInfo* SceneStatusManager::FindScene(std::string_view sceneName) {
    return FirstNamed(statusList_, sceneName, &SceneStatusInfo::scene_name);
}

const SceneStatusInfo* SceneStatusManager::GetSceneStatus(std::string_view sceneName) const {
    return FirstNamed(statusList_, sceneName, &SceneStatusInfo::scene_name);
}

void SceneStatusManager::LevelUpNodes(std::string_view sceneName, const std::vector<std::string>& nodeNames) {
    SceneStatusInfo* status = FindScene(sceneName);
    if (!status) return;
    const SceneConfig* config = SceneDataManager::GetInstance().GetSceneData(sceneName);
    // A name listed twice is raised twice.
    for (const std::string& name : nodeNames) {
        NodeStatusInfo* node = status->GetNodeStatus(name);
        if (!node) continue;
        const SceneNodeConfig* nodeConfig = config ? config->GetNode(name) : nullptr;
        const int maxLevel = nodeConfig ? nodeConfig->MaxLevel : 0;
        // Raised first and limited afterwards: with a MaxLevel of 3, level 2 becomes 3, and level
        // 3 goes to 4 and back to 3. A node without configuration has a limit of 0.
        ++node->level;
        if (node->level > maxLevel) {
#ifdef TRAYFALL_DEV
            GameLog::LogErrorFormat("节点升级，超出最高等级 {0} {1}", node->level, maxLevel);
#endif
            node->level = maxLevel;
        }
    }
    // Runs once after the whole batch, even when no name matched.
    SaveSceneStatus(*status);
}

// There is one key for all scenes, so saving one scene replaces whichever was saved before it.
void SceneStatusManager::SaveSceneStatus(const SceneStatusInfo& status) {
    LocalStore::SetStringByName(KeyStatusData, engine::JsonDump(engine::JsonWrite(status)));
    LocalStore::Save();
}

void SceneStatusManager::ClearSaved() {
    LocalStore::SetStringByName(KeyStatusData, "");
    LocalStore::Save();
}

}  // namespace game

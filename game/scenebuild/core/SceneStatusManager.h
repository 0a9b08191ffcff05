// SceneStatusManager: the build level of every node of the scenes. Only the scene whose nodes were
// raised last is saved, so across launches the other scenes start with every node at level 0 (the
// scene view only ever shows the current scene).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/meta/SceneProgressRecords.h"

namespace game {

class SceneStatusManager : public Singleton<SceneStatusManager> {
public:
    static constexpr std::string_view KeyStatusData = "_KeyStatusData_SceneStatusManager";

    // Boot, after the node table: every node at level 0, then the saved scene's levels on top (a
    // saved level above the node's MaxLevel is lowered to it).
    void Load();

    // One per scene of the scene order that the node table knows, nodes in node order.
    const std::vector<SceneStatusInfo>& StatusList() const { return statusList_; }
    const SceneStatusInfo* GetSceneStatus(std::string_view sceneName) const;
    // Raises each named node one level, up to its MaxLevel, then saves that scene; nothing for an
    // unknown scene, and unknown nodes are skipped.
    void LevelUpNodes(std::string_view sceneName, const std::vector<std::string>& nodeNames);
    void SaveSceneStatus(const SceneStatusInfo& status);
    void ClearSaved();

private:
    SceneStatusInfo* FindScene(std::string_view sceneName);

    std::vector<SceneStatusInfo> statusList_;
};

}  // namespace game

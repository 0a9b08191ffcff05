// SceneDataManager: every scene's configuration by name, from the node table (one row per buildable
// node) and the scene table (one row per scene). A scene row of a scene without node rows is
// ignored.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

class SceneDataManager : public Singleton<SceneDataManager> {
public:
    // Boot: reads both table assets (in table-editing mode, the designers' sheets).
    void Load();
    void LoadRows(const std::vector<SceneNodeRawRow>& nodeRows, const std::vector<SceneRawRow>& sceneRows);

    // Null for an unknown name.
    const SceneConfig* GetSceneData(std::string_view sceneName) const;
    std::size_t SceneCount() const { return scenes_.size(); }

private:
    TextKeyMap<SceneConfig> scenes_;
};

}  // namespace game

// ScenePosOrderManager: the drawing layer and order of every node of every scene, read at boot
// from one JSON text asset per scene ("JsonFile/<scene name>"). A scene without its asset, or
// whose text is not a layout, has no record (logged); the scene view then shows nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/core/Singleton.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

// The JSON keys are the field names.
struct OutPut_NodeInfo {
    std::string node_name;
    float x = 0, y = 0, z = 0;
    int layer_id = 0;
    int order_in_layer = 0;

    engine::Vector3 Pos() const { return {x, y, z}; }
};
TRAYFALL_JSON_RECORD(OutPut_NodeInfo, node_name, x, y, z, layer_id, order_in_layer)

struct OutPut_SceneInfo {
    std::string scene_name;
    std::vector<OutPut_NodeInfo> node_list;

    // The first record of that node, or null.
    const OutPut_NodeInfo* GetNodeInfo(std::string_view nodeName) const;
};
TRAYFALL_JSON_RECORD(OutPut_SceneInfo, scene_name, node_list)

class ScenePosOrderManager : public Singleton<ScenePosOrderManager> {
public:
    static constexpr std::string_view LayoutFolder = "JsonFile/";

    // Boot, after the scene order is known: one record per scene whose layout asset reads.
    void Load();
    // One scene's layout text; false (logged) when it is not a layout record.
    bool AddLayout(const std::string& sceneName, std::string_view text);
    void Clear() { scenes_.clear(); }

    const OutPut_SceneInfo* GetSceneInfo(std::string_view sceneName) const;
    std::size_t Count() const { return scenes_.size(); }

private:
    TextKeyMap<OutPut_SceneInfo> scenes_;
};

}  // namespace game

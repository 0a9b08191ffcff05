// The player's saved progress through the scenes, as stored in the preferences store: the field
// names are the JSON keys, written in the order declared here. A scene's mission list and a
// scene's node list follow the order of their tables.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

struct MissionStatus {
    std::string mission_name;
    int is_complete = 0;  // 1 complete

    MissionStatus() = default;
    explicit MissionStatus(std::string name) : mission_name(std::move(name)) {}
};
TRAYFALL_JSON_RECORD(MissionStatus, mission_name, is_complete)

struct SceneMissionStatus {
    std::string scene_name;
    int scene_is_complete = 0;  // 1 complete
    std::vector<MissionStatus> mission_status_list;

    SceneMissionStatus() = default;
    explicit SceneMissionStatus(std::string name) : scene_name(std::move(name)) {}

    MissionStatus* GetMissionStatus(std::string_view missionName);
    const MissionStatus* GetMissionStatus(std::string_view missionName) const;
    // scene_is_complete becomes 1 when no mission's is_complete is 0 (also without missions), else 0.
    void Check_All_Is_Complete();
    int GetCompleteNum() const;
    // The share of complete missions, 0 to 1 (1 without missions, which count as complete).
    float GetCompletePro() const;
    // Every listed mission has a status here that is complete; a name without one makes it false.
    bool Check_Pre_Task(const std::vector<std::string>& missionNames) const;
};
TRAYFALL_JSON_RECORD(SceneMissionStatus, scene_name, scene_is_complete, mission_status_list)

struct NodeStatusInfo {
    std::string node_name;
    int level = 0;  // the build level, 0 not built

    NodeStatusInfo() = default;
    explicit NodeStatusInfo(std::string name) : node_name(std::move(name)) {}
};
TRAYFALL_JSON_RECORD(NodeStatusInfo, node_name, level)

struct SceneStatusInfo {
    std::string scene_name;
    std::vector<NodeStatusInfo> node_list;

    SceneStatusInfo() = default;
    explicit SceneStatusInfo(std::string name) : scene_name(std::move(name)) {}

    NodeStatusInfo* GetNodeStatus(std::string_view nodeName);
    const NodeStatusInfo* GetNodeStatus(std::string_view nodeName) const;
};
TRAYFALL_JSON_RECORD(SceneStatusInfo, scene_name, node_list)

}  // namespace game

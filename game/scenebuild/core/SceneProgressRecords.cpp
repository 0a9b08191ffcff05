/*
 * Looks up missions and nodes by name and works out completion from the mission list. The counts
 * are computed afresh on each call, but scene_is_complete is a stored result, so
 * Check_All_Is_Complete has to run after a mission changes.
 */
#include "game/meta/SceneProgressRecords.h"

#include <algorithm>

#include "game/scenebuild/core/FirstNamed.h"

namespace game {

MissionStatus* SceneMissionStatus::GetMissionStatus(std::string_view missionName) {
    return FirstNamed(mission_status_list, missionName, &MissionStatus::mission_name);
}

const MissionStatus* SceneMissionStatus::GetMissionStatus(std::string_view missionName) const {
    return FirstNamed(mission_status_list, missionName, &MissionStatus::mission_name);
}

// A scene with an empty mission list comes out complete, because all_of is true for an empty
// range.
void SceneMissionStatus::Check_All_Is_Complete() {
    const bool all = std::all_of(mission_status_list.begin(), mission_status_list.end(),
                                 [](const MissionStatus& m) { return m.is_complete != 0; });
    scene_is_complete = all ? 1 : 0;
}

int SceneMissionStatus::GetCompleteNum() const {
    return static_cast<int>(std::count_if(mission_status_list.begin(), mission_status_list.end(),
                                          [](const MissionStatus& m) { return m.is_complete == 1; }));
}

float SceneMissionStatus::GetCompletePro() const {
    // Keeps the division below from being 0 / 0. Otherwise 3 complete missions of 4 give 0.75.
    if (mission_status_list.empty()) return 1.0f;
    return static_cast<float>(GetCompleteNum()) / static_cast<float>(mission_status_list.size());
}

// True for an empty list, so a mission without prerequisites is open at once. A name this scene
// does not have counts as not done and blocks the mission.
bool SceneMissionStatus::Check_Pre_Task(const std::vector<std::string>& missionNames) const {
    return std::all_of(missionNames.begin(), missionNames.end(), [this](const std::string& name) {
        const MissionStatus* status = GetMissionStatus(name);
        return status && status->is_complete != 0;
    });
}

NodeStatusInfo* SceneStatusInfo::GetNodeStatus(std::string_view nodeName) {
    return FirstNamed(node_list, nodeName, &NodeStatusInfo::node_name);
}

const NodeStatusInfo* SceneStatusInfo::GetNodeStatus(std::string_view nodeName) const {
    return FirstNamed(node_list, nodeName, &NodeStatusInfo::node_name);
}

}  // namespace game

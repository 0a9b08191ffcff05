/*
 * Groups the mission table's rows by scene and answers lookups by scene name. Load reads the
 * shipped table and passes it to LoadRows, which replaces all earlier content, so calling it again
 * does not pile up missions.
 */
#include "game/scenebuild/core/MissionDataManager.h"

#include <algorithm>

#include "game/core/GameLog.h"
#include "game/scenebuild/core/SceneTableCells.h"
#include "game/scenebuild/core/SceneTableFile.h"

namespace game {

namespace {

using Cells = SceneTableCells;

// Column 0, the scene name, is left out here because LoadRows uses it as the grouping key.
MissionConfig MissionOfRow(const MissionRawRow& row) {
    MissionConfig mission;
    mission.Name = row[1];
    mission.BuildNodes = Cells::List(row[2]);
    mission.ExtraShowNodes = Cells::List(row[3]);
    mission.Order = Cells::Int(row[4]);
    mission.PreMissions = Cells::List(row[5]);
    mission.Cost = Cells::Int(row[6]);
    mission.TextKey = row[7];
    mission.Text = row[8];
    mission.Icon = Cells::Sprite(row[9]);
    mission.TalkIds = Cells::IntList(row[10]);
    return mission;
}

}  // namespace

void MissionDataManager::Load() { LoadRows(SceneTableFile::Load<MissionRowCells>(MissionTableAddress)); }

void MissionDataManager::LoadRows(const std::vector<MissionRawRow>& rows) {
    sceneNames_.clear();
    missions_.clear();
    for (const MissionRawRow& row : rows) {
        // Rows of one scene need not be adjacent: for the scenes A, B, A, the third row joins A's
        // list and sceneNames_ stays A, B.
        auto [it, added] = missions_.try_emplace(row[0]);
        if (added) {
            it->second.SceneName = row[0];
            sceneNames_.push_back(row[0]);
        }
        it->second.Missions.push_back(MissionOfRow(row));
    }
    // The sort is stable, so missions of equal Order keep their table order: Orders 2, 1, 1 become
    // the two 1s as they stood, then the 2.
    for (auto& [name, list] : missions_)
        std::stable_sort(list.Missions.begin(), list.Missions.end(),
                         [](const MissionConfig& a, const MissionConfig& b) { return a.Order < b.Order; });
#ifdef TRAYFALL_DEV
    std::string order = "场景名称，按任务数据表的顺序：";
    int tickets = 0;
    for (const std::string& name : sceneNames_) order += name + "  ";
    for (const auto& [name, list] : missions_)
        for (const MissionConfig& mission : list.Missions) tickets += mission.Cost;
    GameLog::Log(order);
    GameLog::LogFormat("SceneMoDataManager 数据的数量：{0}   星星总数：{1}", static_cast<int>(sceneNames_.size()), tickets);
#endif
}

// Null for an unknown scene. The pointer leads into missions_, so it must not be kept across
// another LoadRows, which clears the map.
const SceneMissionList* MissionDataManager::GetSceneMissions(std::string_view sceneName) const {
    auto it = missions_.find(sceneName);
    return it != missions_.end() ? &it->second : nullptr;
}

}  // namespace game

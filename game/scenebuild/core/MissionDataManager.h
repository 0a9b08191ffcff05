// MissionDataManager: the build tasks of every scene, from the mission table, and the scene order
// of the game: the scenes in the order of their first row in that table. The progress lists, the
// next and last scene and the scene list all follow that order; a scene with node rows but no
// mission rows is never part of the progress.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

class MissionDataManager : public Singleton<MissionDataManager> {
public:
    // Boot: reads the table asset.
    void Load();
    void LoadRows(const std::vector<MissionRawRow>& rows);

    const std::vector<std::string>& SceneNames() const { return sceneNames_; }
    // Null for a scene without missions.
    const SceneMissionList* GetSceneMissions(std::string_view sceneName) const;

private:
    std::vector<std::string> sceneNames_;
    TextKeyMap<SceneMissionList> missions_;
};

}  // namespace game

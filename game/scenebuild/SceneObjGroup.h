// SceneObjGroup: the holder of the home renovation's current scene, drawn behind the home tab. The
// home tab hands it the scene's table entry with its saved missions and nodes whenever the scene
// is to be rebuilt, and shows or hides it with the tab. Until scene building gives it a body it
// draws nothing; it keeps only whether it is shown and the name of the scene it was handed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/scenebuild/core/SceneProgressRecords.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

class SceneObjGroup : public engine::Behaviour {
public:
    // Any of the three may be null (an unknown scene, nothing saved yet).
    virtual void ShowScene(const std::string& sceneName, const SceneConfig* /*config*/,
                           const SceneMissionStatus* /*missions*/, const SceneStatusInfo* /*nodes*/) {
        sceneName_ = sceneName;
    }
    virtual void SetSceneShown(bool shown) { shown_ = shown; }
    // Whether a scene object stands behind the page (the page's plain backgrounds then give way).
    virtual bool DrawsScene() const { return false; }

    bool IsSceneShown() const { return shown_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    bool shown_ = true;
    std::string sceneName_;
};

}  // namespace game

// SceneObjGroup: the holder of the home renovation's current scene, drawn behind the home tab on
// the canvas of its own node. It fits the scene to the screen when it starts, shows a scene with
// every node on drawing layer 0 at the canvas's order plus the node's own, and plays the show of
// a finished build task. The home tab shows and hides it with the tab.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/meta/SceneProgressRecords.h"
#include "game/scenebuild/core/SceneTableRecords.h"
#include "game/scenebuild/scene/SceneObject.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"

namespace game {

class SceneObjGroup : public engine::Behaviour {
public:
    static constexpr float DesignWidth = 720;
    static constexpr float DesignHeight = 1440;
    static constexpr float MaxWidthFactor = 1.5f;

    static SceneObjGroup* Current() { return current_.Get(); }
    // The scale that fits the scene's design size to a UI root of that size.
    static float FitFactor(float rootWidth, float rootHeight);

    engine::WeakRef<SceneObject> mSceneObject;

    void ShowScene(const SceneConfig& config, const SceneStatusInfo& status, const OutPut_SceneInfo& layout);
    // Build nodes but the last, then the extra nodes, then the last build node.
    void PlayMissionShow(const std::vector<std::string>& buildNodes, const std::vector<std::string>& extraNodes,
                         std::function<void()> onDone);
    void FitToScreen();
    // Removes the shown scene.
    void ClearScene();

    void SetSceneShown(bool shown);
    bool IsSceneShown() const { return shown_; }
    // Whether a scene stands behind the page (the page's plain backgrounds then give way).
    bool DrawsScene() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::WeakRef<SceneObjGroup> current_;
    bool shown_ = true;
};

}  // namespace game

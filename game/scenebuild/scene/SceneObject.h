// SceneObject: the parent of the shown scene. It builds the scene from its template (an asset
// loaded under the scene's name) with every node shown or hidden by its build level, each drawn at
// its layout's layer and order; it plays the shows of a finished build task and of a finished
// scene, and keeps the nodes' ambient loops muted with the sound effects.
//
// A node whose path the template lacks is left out of everything. A scene without its template
// shows nothing and is logged once per scene.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/meta/SceneProgressRecords.h"
#include "game/scenebuild/core/SceneTableRecords.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"

namespace game {

class SceneObject : public engine::Behaviour {
public:
    // The scale of the scene instance under this object: templates are laid out in scene units.
    static constexpr float InstanceScale = 60;

    static SceneObject* Current() { return current_.Get(); }

    // The three belong to one scene; the layout is copied, the others must outlive the scene.
    void ShowScene(const SceneConfig* config, const SceneStatusInfo* status, const OutPut_SceneInfo& layout);
    void ClearScene();
    // The anchor transform of that name, or null.
    engine::Transform* GetAnchor(std::string_view anchorName) const;
    // Shows or hides the named nodes one after the other by their levels; `onDone` runs at the end.
    void PlayNodesShow(std::vector<std::string> nodeNames, std::function<void()> onDone);
    // After a second, every node takes its finished-scene look in order; `onDone` runs at the end.
    void PlayCompleteShow(std::function<void()> onDone);
    void ApplyMute();

    bool HasScene() const { return instance_.IsAlive(); }
    engine::GameObject* Instance() const { return instance_.Get(); }
    // The node's object, or null when the node is not in the shown scene.
    engine::GameObject* GetNode(std::string_view nodeName) const;
    const std::vector<engine::WeakRef<engine::AudioSource>>& AmbientSources() const { return ambient_; }

    // The show and hide of one node by its modes; nothing without a configuration.
    static void PlayNodeShow(engine::GameObject* node, const SceneNodeConfig* config);
    void PlayNodeHide(engine::GameObject* node, const SceneNodeConfig* config);

    void Awake() override;
    void OnDestroy() override;

private:
    void BuildScene();
    void BuildNode(engine::GameObject* instance, const SceneNodeConfig& config);
    const NodeStatusInfo* NodeStatus(std::string_view nodeName) const;
    engine::Coroutine NodesShowTask(std::vector<std::string> nodeNames, std::function<void()> onDone);
    engine::Coroutine CompleteShowTask(std::function<void()> onDone);
    engine::Coroutine DeactivateLater(engine::WeakRef<engine::GameObject> node, float seconds);

    static inline engine::WeakRef<SceneObject> current_;
    std::set<std::string, std::less<>> missingTemplates_;  // logged once each

    const SceneConfig* config_ = nullptr;
    const SceneStatusInfo* status_ = nullptr;
    OutPut_SceneInfo layout_;
    engine::WeakRef<engine::GameObject> instance_;
    std::map<std::string, engine::WeakRef<engine::GameObject>, std::less<>> nodes_;
    std::map<std::string, engine::WeakRef<engine::Transform>, std::less<>> anchors_;
    std::vector<engine::WeakRef<engine::AudioSource>> ambient_;
};

}  // namespace game

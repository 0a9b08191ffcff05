/*
 * Holds the SceneObject that draws the current scene and adapts screen size, drawing order and
 * show order for it. Awake finds or creates that child, and Start then scales and centres it
 * against the UI root, so fitting relies on Awake having run. ShowScene passes on a layout shifted
 * by this canvas's order, and the remaining calls are forwarded to the child, doing nothing to it
 * when it is gone.
 */
#include "game/scenebuild/scene/SceneObjGroup.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/ui/UIRoot.h"

namespace game {

float SceneObjGroup::FitFactor(float rootWidth, float rootHeight) {
    // The larger factor wins, so the design area covers the root; only the width's share is
    // capped. A 1080 by 1920 root gives max(1.5, 1.33) = 1.5, and a 720 by 1600 root gives max(1,
    // 1.11) = 1.11.
    return std::max(std::min(rootWidth / DesignWidth, MaxWidthFactor), rootHeight / DesignHeight);
}

void SceneObjGroup::Awake() {
    current_ = this;
    // The true argument extends the search to inactive children, so a scene object that starts
    // hidden is reused rather than doubled.
    SceneObject* scene = gameObject()->GetComponentInChildren<SceneObject>(true);
    if (!scene) {
        engine::GameObject* child = engine::GameObject::CreateWith<engine::RectTransform>("scene_object", transform());
        scene = child->AddComponent<SceneObject>();
    }
    mSceneObject = scene;
}

void SceneObjGroup::Start() { FitToScreen(); }

void SceneObjGroup::OnDestroy() {
    // Another group may have become current since, and its registration must survive this one's
    // end.
    if (current_.Get() == this) current_ = nullptr;
}

void SceneObjGroup::FitToScreen() {
    SceneObject* scene = mSceneObject.Get();
    UIRoot* root = UIRoot::GetInstance();
    if (!scene || !root) return;
    const engine::Vector2 size = root->GetRootSize();
    const float factor = FitFactor(size.x, size.y);
    engine::Transform* t = scene->transform();
    // This multiplies with SceneObject::InstanceScale below it: a factor of 1.5 draws scene units
    // at 90.
    t->SetLocalScale({factor, factor, factor});
    engine::RectTransform* centre = root->RootTransform.Get();
    if (!centre || !t->Parent()) return;
    const engine::Vector3 world = centre->TransformPoint({0, 0, 0});
    // The root's origin goes through world space because the local position is measured in the
    // parent's space, not the root's.
    t->SetLocalPosition(t->Parent()->InverseTransformPoint(world));
}

void SceneObjGroup::ShowScene(const SceneConfig& config, const SceneStatusInfo& status, const OutPut_SceneInfo& layout) {
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const int order = canvas ? canvas->SortingOrder() : 0;
    if constexpr (IsDeveloperBuild) GameLog::LogFormat("这个画布的显示层级：{0}", order);
    // A copy is shifted and the caller's layout stays as it was, so showing it again does not add
    // the canvas order twice. On a canvas of order 10, a node of order 3 is drawn at 13.
    OutPut_SceneInfo shown;
    shown.scene_name = layout.scene_name;
    shown.node_list.reserve(layout.node_list.size());
    for (const OutPut_NodeInfo& node : layout.node_list) {
        OutPut_NodeInfo copy;
        copy.node_name = node.node_name;
        copy.x = node.x;
        copy.y = node.y;
        copy.z = node.z;
        copy.order_in_layer = order + node.order_in_layer;  // every node on layer 0
        shown.node_list.push_back(std::move(copy));
    }
    if (SceneObject* scene = mSceneObject.Get()) scene->ShowScene(&config, &status, shown);
}

void SceneObjGroup::PlayMissionShow(const std::vector<std::string>& buildNodes, const std::vector<std::string>& extraNodes,
                                    std::function<void()> onDone) {
    std::vector<std::string> order;
    // Taking end() - 1 needs at least one build node, hence the check. Build nodes a, b, c with
    // extras x, y play as a, b, x, y, c.
    if (!buildNodes.empty()) order.assign(buildNodes.begin(), buildNodes.end() - 1);
    order.insert(order.end(), extraNodes.begin(), extraNodes.end());
    if (!buildNodes.empty()) order.push_back(buildNodes.back());
    if (SceneObject* scene = mSceneObject.Get()) scene->PlayNodesShow(std::move(order), std::move(onDone));
}

void SceneObjGroup::ClearScene() {
    if (SceneObject* scene = mSceneObject.Get()) scene->ClearScene();
}

void SceneObjGroup::SetSceneShown(bool shown) {
    shown_ = shown;
    if (SceneObject* scene = mSceneObject.Get()) scene->gameObject()->SetActive(shown);
}

bool SceneObjGroup::DrawsScene() const {
    const SceneObject* scene = mSceneObject.Get();
    // This tells whether a scene instance exists, whatever SetSceneShown last set.
    return scene && scene->HasScene();
}

}  // namespace game

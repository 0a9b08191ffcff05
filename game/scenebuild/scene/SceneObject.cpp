/*
 * Builds the shown scene from a parsed template and runs its timed shows. ShowScene clears the
 * previous instance, stores the new configuration, status and layout, and builds; BuildNode then
 * fills the name maps that the shows and lookups read. The scene's template must already be loaded
 * under its name, as building does not load it. The shows are coroutines on this object, stepping
 * through nodes and reading levels from the status as they go, and ClearScene stops them along
 * with the instance they act on. Skeletal nodes hand their animations to SceneNodeView, while
 * other nodes are scaled and faded here.
 */
#include "game/scenebuild/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/ResourceMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/scenebuild/scene/SceneNodeView.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// Seconds; waits and hide delays up to this length are skipped altogether.
constexpr float NoWait = 0.001f;
constexpr float ShowSoundGuard = 0.1f;

bool EffectsMuted() { return CorePrefs::GetInt(CorePrefs::MuteSound) != 0; }

void Deactivate(const engine::WeakRef<engine::GameObject>& node) {
    if (engine::GameObject* go = node.Get()) go->SetActive(false);
}

// The fade of a shown node: from clear white to opaque.
void FadeIn(engine::GameObject* node, float seconds) {
    engine::Image* image = node->GetComponent<engine::Image>();
    // A node without an Image has nothing to fade and keeps its look.
    if (!image) return;
    image->SetColor({1, 1, 1, 0});
    engine::Tweens::Fade(image, 1.0f, seconds)->SetEase(engine::Ease::OutSine);
}

// The scene template of that address, parsed from the loaded text asset; null when not loaded.
std::shared_ptr<engine::TemplateNode> LoadedTemplate(const std::string& address, std::string& error) {
    // Asking IsLoaded first turns an asset that was not loaded into an error text for the caller
    // to log.
    std::shared_ptr<engine::TextAsset> text = ResourceMgr::IsLoaded(address) ? ResourceMgr::Get<engine::TextAsset>(address)
                                                                              : nullptr;
    if (!text) {
        error = "the template is not loaded";
        return nullptr;
    }
    return engine::TemplateLibrary::Parse(text->Text, &error);
}

}  // namespace

void SceneObject::Awake() {
    current_ = this;
    ZEventSystem::Regist(ZEventType::OnMuteChanged, this, ZeventHandler(this, [this](const engine::Args&) { ApplyMute(); }));
}

void SceneObject::OnDestroy() {
    ZEventSystem::UnRegist(ZEventType::OnMuteChanged, this);
    // A later SceneObject may already be current, so only this object's own entry is cleared.
    if (current_.Get() == this) current_ = nullptr;
}

void SceneObject::ShowScene(const SceneConfig* config, const SceneStatusInfo* status, const OutPut_SceneInfo& layout) {
    UIInputHold block;
    // The same scene built again keeps its template loaded; only a scene that leaves gives it back.
    const bool sameScene = config_ && config && config_->Name == config->Name;
    // Without a configuration ClearScene skips its Release, so the template BuildScene is about to
    // read stays loaded.
    if (sameScene) config_ = nullptr;
    ClearScene();
    config_ = config;
    status_ = status;
    layout_ = layout;
    BuildScene();
}

void SceneObject::ClearScene() {
    engine::GameObject* instance = instance_.Get();
    if (!instance) return;
    // Hidden first, so the old scene leaves the screen at once, whenever the destruction takes
    // effect.
    instance->SetActive(false);
    engine::Object::Destroy(instance);
    instance_ = nullptr;
    if (config_) ResourceMgr::Release(config_->Name);
    // A show left running would wake up after its wait and go on against the next scene's nodes.
    // Its onDone is not run.
    StopAllCoroutines();
}

engine::Transform* SceneObject::GetAnchor(std::string_view anchorName) const {
    auto it = anchors_.find(anchorName);
    return it == anchors_.end() ? nullptr : it->second.Get();
}

engine::GameObject* SceneObject::GetNode(std::string_view nodeName) const {
    auto it = nodes_.find(nodeName);
    // A null result covers both an unknown name and a node that has since been destroyed, as the
    // map holds weak references.
    return it == nodes_.end() ? nullptr : it->second.Get();
}

const NodeStatusInfo* SceneObject::NodeStatus(std::string_view nodeName) const {
    return status_ ? status_->GetNodeStatus(nodeName) : nullptr;
}

void SceneObject::BuildScene() {
    // Emptied before anything can fail, so a scene that could not be built leaves no nodes of the
    // previous one behind.
    nodes_.clear();
    anchors_.clear();
    ambient_.clear();
    if (!config_) return;
    std::string error;
    std::shared_ptr<engine::TemplateNode> tree = LoadedTemplate(config_->Name, error);
    if (!tree) {
        // The insertion succeeds only the first time for a name, which limits the log to one entry
        // per scene.
        if (missingTemplates_.insert(config_->Name).second)
            GameLog::LogError("SceneObject: scene " + config_->Name + " has no template: " + error);
        return;
    }
    tree->Name = config_->Name;
    engine::GameObject* instance = engine::TemplateLibrary::Build(*tree, config_->Name, transform());
    if (!instance) return;
    instance_ = instance;
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalScale({InstanceScale, InstanceScale, InstanceScale});
    for (const SceneNodeConfig& node : config_->Nodes) BuildNode(instance, node);
    // The ambient sources start playing unmuted in BuildNode, so the switch is applied once they
    // have all been collected.
    ApplyMute();
}

void SceneObject::BuildNode(engine::GameObject* instance, const SceneNodeConfig& config) {
    const OutPut_NodeInfo* layout = layout_.GetNodeInfo(config.NodeName);
    engine::Transform* found = instance->transform()->Find(config.NodeName);
    // Leaving before nodes_ is filled is what makes the shows skip this node later, since GetNode
    // then returns null.
    if (!found) return;
    engine::GameObject* node = found->gameObject();
    nodes_[config.NodeName] = node;

    if (config.AmbientSound != AudioName::None)
        if (std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClip(config.AmbientSound)) {
            engine::AudioSource* source = node->AddComponent<engine::AudioSource>();
            source->SetClip(std::move(clip));
            source->SetLoop(true);
            source->Play();
            ambient_.emplace_back(source);
        }

    // A drawn node (a picture or a skeleton) sorts on its own, at its layout's layer and order.
    if (layout && (node->GetComponent<engine::Graphic>() || node->GetComponent<engine::SkeletonAnimation>())) {
        engine::Canvas* canvas = node->GetOrAddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        const auto& layers = engine::SortingLayers::Names();
        const std::size_t layer = static_cast<std::size_t>(std::max(layout->layer_id, 0));
        // The layer is clamped to the known names: with four layers, -1 becomes the first and 9
        // the last.
        canvas->SetSortingLayerName(layers[std::min(layer, layers.size() - 1)]);
        canvas->SetSortingOrder(layout->order_in_layer);
    }

    const NodeStatusInfo* status = NodeStatus(config.NodeName);
    // A node without a progress record stays hidden, whatever its configuration says of level 0.
    node->SetActive(status && config.IsVisibleAtLevel(status->level));

    if (config.Kind == NodeDisplayKind::skeletal)
        node->GetOrAddComponent<SceneNodeView>()->Init(&config, status);

    if (!config.AnchorName.empty())
        if (engine::Transform* anchor = found->Find(config.AnchorName)) anchors_[config.AnchorName] = anchor;
}

void SceneObject::ApplyMute() {
    const bool mute = EffectsMuted();
    for (const auto& source : ambient_)
        if (engine::AudioSource* s = source.Get()) s->SetMute(mute);
}

// ---- Shows

void SceneObject::PlayNodesShow(std::vector<std::string> nodeNames, std::function<void()> onDone) {
    StartCoroutine(NodesShowTask(std::move(nodeNames), std::move(onDone)));
}

void SceneObject::PlayCompleteShow(std::function<void()> onDone) { StartCoroutine(CompleteShowTask(std::move(onDone))); }

// The list and the callback are taken by value because the coroutine outlives the call that
// started it.
engine::Coroutine SceneObject::NodesShowTask(std::vector<std::string> nodeNames, std::function<void()> onDone) {
    for (const std::string& name : nodeNames) {
        const SceneNodeConfig* config = config_ ? config_->GetNode(name) : nullptr;
        const NodeStatusInfo* status = NodeStatus(name);
        engine::GameObject* node = GetNode(name);
        // A missing node is passed over without its wait.
        if (!node) continue;
        const bool visible = config && status && config->IsVisibleAtLevel(status->level);
        if (visible) {
            node->SetActive(true);
            if (SceneNodeView* view = node->GetComponent<SceneNodeView>()) view->PlayLevelUpAnims();
            else PlayNodeShow(node, config);
            // Sounds are stored one below the level: reaching level 2 plays Sounds[1], and level 0
            // falls back to the first.
            const std::size_t index = static_cast<std::size_t>(std::max(status->level - 1, 0));
            if (index < config->Sounds.size() && config->Sounds[index] != AudioName::None)
                SoundMgr::GetInstance().PlaySound(config->Sounds[index], ShowSoundGuard, 1.0f);
        } else {
            PlayNodeHide(node, config);
        }
        // The wait follows hidden nodes as well as shown ones, and it is what spaces the show; the
        // animations themselves are not awaited.
        if (config && config->LevelUpWait > NoWait) co_await engine::WaitForSeconds(config->LevelUpWait);
    }
    if (onDone) onDone();
}

engine::Coroutine SceneObject::CompleteShowTask(std::function<void()> onDone) {
    co_await engine::WaitForSeconds(1.0f);
    if (config_) {
        for (const SceneNodeConfig& config : config_->Nodes) {
            engine::GameObject* node = GetNode(config.NodeName);
            if (!node) continue;
            // The finished look depends on this flag and not on the build level, so a node hidden
            // until now can appear. It appears at once, without its show mode.
            if (config.ShowOnComplete) {
                node->SetActive(true);
                if (SceneNodeView* view = node->GetComponent<SceneNodeView>()) view->PlayCompleteAnims();
            } else {
                // The hide runs on its own clock; only CompleteWait below holds back the next
                // node.
                PlayNodeHide(node, &config);
            }
            if (config.CompleteWait > NoWait) co_await engine::WaitForSeconds(config.CompleteWait);
        }
    }
    if (onDone) onDone();
}

void SceneObject::PlayNodeShow(engine::GameObject* node, const SceneNodeConfig* config) {
    if (!node || !config) return;
    engine::Transform* t = node->transform();
    switch (config->ShowMode) {
        case NodeShowMode::scale_alpha:
        case NodeShowMode::scale_only:
            // Set to zero before the tween so the node does not flash at full size. It ends at
            // scale 1, so nodes with these modes need to be laid out at that scale.
            t->SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(t, {1, 1, 1}, config->ShowTime)->SetEase(engine::Ease::OutBack);
            if (config->ShowMode == NodeShowMode::scale_alpha) FadeIn(node, config->ShowTime);
            break;
        case NodeShowMode::alpha_only: FadeIn(node, config->ShowTime); break;
        default: break;
    }
}

void SceneObject::PlayNodeHide(engine::GameObject* node, const SceneNodeConfig* config) {
    if (!node || !config) return;
    // The scene may be cleared before a delay or tween ends, so the callbacks hold the node weakly
    // and do nothing once it is gone.
    engine::WeakRef<engine::GameObject> weak(node);
    engine::Image* image = node->GetComponent<engine::Image>();
    const float seconds = config->HideTime;
    switch (config->HideMode) {
        case NodeHideMode::hide_now: node->SetActive(false); break;
        case NodeHideMode::hide_delay:
            if (seconds > NoWait) StartCoroutine(DeactivateLater(weak, seconds));
            else node->SetActive(false);
            break;
        case NodeHideMode::scale_alpha:
        case NodeHideMode::scale_only:
            // The scale tween alone deactivates the node in both modes; the fade of scale_alpha
            // just runs beside it for the same time.
            engine::Tweens::Scale(node->transform(), {0, 0, 0}, seconds)
                ->SetEase(engine::Ease::OutSine)
                ->OnComplete([weak] { Deactivate(weak); });
            if (image && config->HideMode == NodeHideMode::scale_alpha)
                engine::Tweens::Fade(image, 0.0f, seconds)->SetEase(engine::Ease::OutSine);
            break;
        case NodeHideMode::alpha_only:
            // With no picture to fade there is no tween to wait for, so the node is hidden at
            // once.
            if (image)
                engine::Tweens::Fade(image, 0.0f, seconds)->SetEase(engine::Ease::OutSine)->OnComplete([weak] {
                    Deactivate(weak);
                });
            else node->SetActive(false);
            break;
        default: break;
    }
}

engine::Coroutine SceneObject::DeactivateLater(engine::WeakRef<engine::GameObject> node, float seconds) {
    // This runs on the SceneObject, so ClearScene cancels a pending hide together with the shows.
    co_await engine::WaitForSeconds(seconds);
    Deactivate(node);
}

}  // namespace game

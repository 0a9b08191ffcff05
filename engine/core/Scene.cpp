/*
 * Keeps the loaded scenes and swaps them by running registered builders. Each scene owns its root
 * objects, and the manager owns the scenes, with the persistent one held apart so that loads never
 * unload it. Asynchronous requests only queue up; ProcessPending later runs them through the same
 * LoadScene and UnloadScene as direct calls. Both end in UnloadSceneObject, which also keeps the
 * active pointer from outliving its scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

// Defined here because destroying the roots needs GameObject as a complete type, and the header
// only declares it.
Scene::~Scene() { roots_.clear(); }

// The list is a snapshot: it can be walked while roots_ changes, but it owns nothing, so a pointer
// in it is good only as long as its object.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(PersistentSceneName, 0)) {
    // There is an active scene from the start. The persistent scene has handle 0, this one gets 1.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::UnloadSceneObject(Scene* scene) {
    Application* app = Application::Current();
    // Roots are destroyed now, with their OnDisable/OnDestroy hooks.
    while (!scene->roots_.empty()) {
        GameObject* root = scene->roots_.back().get();
        // The count shows whether the application removed the root from the list. If not, it is
        // dropped here, so each pass makes progress.
        std::size_t before = scene->roots_.size();
        if (app) app->DestroyGameObjectNow(root);
        if (scene->roots_.size() == before) scene->roots_.pop_back();  // no app: drop directly
    }
    scene->loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    // Compared before the erase, which frees the scene. With A, B, C loaded and B active,
    // unloading B makes A active; after the last scene the pointer is null.
    bool wasActive = active_ == scene;
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto b = builders_.find(name);
    if (b == builders_.end()) {
        Log::Error("LoadScene failed: no scene named '" + name + "' is registered");
        return false;
    }
    // Runs only after the name was found, so a failed load leaves the current scenes as they were.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadSceneObject(scenes_.back().get());
    }
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene* scene = scenes_.back().get();
    // Null after a Single load, since the unloading above emptied the list.
    Scene* previous = active_;
    active_ = scene;  // objects made by the builder land in the new scene
    // A copy, because the builder may register a new builder under its own name and so replace the
    // stored function while it runs.
    Builder builder = b->second;
    GuardedCall("Building scene '" + name + "'", [&] { builder(*scene); });
    // An additive load borrows the active role only while building. True is returned once the
    // builder was called, however it fared.
    if (mode == LoadSceneMode::Additive && previous) active_ = previous;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({name, mode, false, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({name, LoadSceneMode::Single, true, op});
    return op;
}

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("UnloadScene: no loaded scene named '" + name + "'");
        return false;
    }
    UnloadSceneObject(scene);
    // Direct unloading never leaves the manager without a scene; an empty one takes over.
    if (scenes_.empty()) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
        active_ = scenes_.back().get();
    }
    return true;
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // The queue is emptied first, so requests made by builders or destroy hooks during the loop
    // wait for the next call and cannot disturb the iteration.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& p : batch) {
        bool ok = p.unload ? UnloadScene(p.name) : LoadScene(p.name, p.mode);
        p.op->Complete(ok ? std::string() : "scene '" + p.name + "' not found");
    }
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_)
        if (s.get() == scene) { active_ = scene; return true; }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    // The first match wins when a scene was loaded additively twice. The persistent scene is not
    // searched.
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < static_cast<int>(scenes_.size()) ? scenes_[index].get() : nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root != object)
        Log::Warning("DontDestroyOnLoad: '" + object->Name() + "' is not a root; its root '" + root->Name() + "' is kept");
    if (root->scene_ == persistent_.get()) return;
    // Ownership passes from the old list to the persistent scene through this pointer; when
    // nothing is handed over, nothing is attached.
    std::unique_ptr<GameObject> self = root->DetachFromOwner();
    if (self) root->AttachTo(nullptr, persistent_.get(), std::move(self));
}

std::vector<GameObject*> SceneManager::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        for (auto& r : s->roots_) out.push_back(r.get());
    for (auto& r : persistent_->roots_) out.push_back(r.get());
    return out;
}

// Unlike UnloadScene, this leaves no replacement scene and a null active scene. Operations still
// queued are dropped without being completed.
void SceneManager::UnloadAll() {
    while (!scenes_.empty()) UnloadSceneObject(scenes_.back().get());
    Application* app = Application::Current();
    while (!persistent_->roots_.empty()) {
        GameObject* root = persistent_->roots_.back().get();
        std::size_t before = persistent_->roots_.size();
        if (app) app->DestroyGameObjectNow(root);
        if (persistent_->roots_.size() == before) persistent_->roots_.pop_back();
    }
    pending_.clear();
}

}  // namespace engine

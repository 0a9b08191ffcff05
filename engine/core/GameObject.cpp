/*
 * Builds, copies, switches and re-parents the tree of game objects, and calls the lifecycle hooks
 * of the components in it. A node is owned by its parent's child list or its scene's root list,
 * and DetachFromOwner and AttachTo move it between them. Hooks follow effective activity, not the
 * object's own flag. Switching on keeps one order: Awake, listing with the Application, OnEnable,
 * then a queued start if the behaviour has not started. Hooks can change the tree during the walk,
 * so switching on tests the state again between steps.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// typeid is applied to the dereferenced pointer, so the label names the derived component type, in
// the implementation's own spelling.
std::string HookName(const char* hook, const Component* c) {
    std::string s = hook;
    s += " of ";
    s += typeid(*c).name();
    if (c->gameObject()) {
        s += " on '";
        s += c->gameObject()->Name();
        s += "'";
    }
    return s;
}

// Creating and cloning throw without a running Application, whereas Find() just returns null.
Application& App() {
    Application* app = Application::Current();
    if (!app) throw std::logic_error("no running Application: create one before making game objects");
    return *app;
}
}  // namespace

// The transform goes in first and stays at index 0; ReplaceTransform() and Instantiate() rely on
// that slot. The raw pointer is taken before the move empties the argument.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

// Children go first, so their destructors run while this object's own components still exist.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
    transform_ = nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

// App() runs before the game object is built, so a missing Application leaves nothing attached. A
// parent transform without a game object counts as no parent, and the new object becomes a root of
// the active scene.
GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Application& app = App();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(transform)));
    GameObject* raw = go.get();
    if (parent && parent->gameObject()) raw->AttachTo(parent->gameObject(), nullptr, std::move(go));
    else raw->AttachTo(nullptr, app.Scenes().GetActiveScene(), std::move(go));
    // The transform is marked awake without a call to its Awake. Under an inactive parent the mark
    // stays off, and PropagateActivation() makes that call later.
    if (raw->ActiveInHierarchy()) raw->transform_->awoken_ = true;
    return raw;
}

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// Hooks run only if the effective state changes: switching on a child of an inactive parent just
// stores the flag, and its hooks wait until the parent comes on.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
    transform_->OnHierarchyChanged();
}

void GameObject::PropagateActivation(bool nowActive) {
    Application* app = Application::Current();
    if (nowActive) {
        // Indexed rather than iterated, since a hook may add a component and reallocate the
        // vector.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!ActiveInHierarchy()) return;  // a hook switched us off again
            if (!c->awoken_) {
                c->awoken_ = true;
                GuardedCall(HookName("Awake", c), [c] { c->Awake(); });
            }
            auto* b = dynamic_cast<Behaviour*>(c);
            // Tested after Awake, which may have disabled the behaviour or switched the object
            // off. The listed_ test keeps OnEnable from running again for a behaviour already
            // listed.
            if (b && b->enabled_ && !b->listed_ && !b->IsDestroyRequested() && app && ActiveInHierarchy()) {
                app->ListBehaviour(b);
                GuardedCall(HookName("OnEnable", b), [b] { b->OnEnable(); });
                if (!b->started_) app->QueueStart(b);
            }
        }
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActivation(true);
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(components_[i].get());
            if (!b) continue;
            // Coroutines are stopped even for an unlisted behaviour, since StartCoroutine()
            // accepts a disabled one.
            if (app) app->Coroutines().StopAllOn(b);
            if (b->listed_ && app) {
                app->UnlistBehaviour(b);
                GuardedCall(HookName("OnDisable", b), [b] { b->OnDisable(); });
            }
        }
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActivation(false);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!ActiveInHierarchy()) return;
    // Set before the call, so that if Awake switches the object off and on again,
    // PropagateActivation() does not call it a second time.
    c->awoken_ = true;
    GuardedCall(HookName("Awake", c), [c] { c->Awake(); });
    auto* b = dynamic_cast<Behaviour*>(c);
    Application* app = Application::Current();
    if (b && app && b->enabled_ && !b->listed_ && !b->IsDestroyRequested() && ActiveInHierarchy()) {
        app->ListBehaviour(b);
        GuardedCall(HookName("OnEnable", b), [b] { b->OnEnable(); });
        if (!b->started_) app->QueueStart(b);
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* old = transform_;
    transform->localPosition_ = old->localPosition_;
    transform->localRotation_ = old->localRotation_;
    transform->localScale_ = old->localScale_;
    transform->gameObject_ = this;
    transform->awoken_ = old->awoken_;
    transform_ = transform.get();
    // This assignment destroys the old transform, so its pose must be copied beforehand, and
    // pointers to it kept elsewhere are no longer valid.
    components_[0] = std::move(transform);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // The owner loses a child: let whatever lays the owner out know, while the link still stands.
    transform_->OnHierarchyChanged();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy this object. The caller now owns
    // it, and dropping the result deletes it.
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// Without a parent, scene must not be null. A negative index or one beyond the end appends: with
// three siblings, 0 inserts in front, while 3 or 9 puts the object last.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index) {
    auto& list = parent ? parent->children_ : scene->roots_;
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(self));
    else list.insert(list.begin() + index, std::move(self));
    parent_ = parent;
    scene_ = parent ? nullptr : scene;
    transform_->OnHierarchyChanged();
}

void GameObject::CollectForDestroy(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectForDestroy(out);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Application& app = App();
    // Build the whole copy switched off, so every clone's Awake sees a complete tree.
    struct Builder {
        static std::unique_ptr<GameObject> Copy(const GameObject& src) {
            std::unique_ptr<Component> tc = src.transform_->CloneComponent();
            // Both pointers hold the clone for a moment, then release() lets go without deleting
            // it. If the cast fails, a plain Transform is copied instead.
            std::unique_ptr<Transform> t(dynamic_cast<Transform*>(tc.get()));
            if (t) tc.release();
            else t = std::make_unique<Transform>(*src.transform_);
            std::unique_ptr<GameObject> go(new GameObject(src.Name(), std::move(t)));
            go->activeSelf_ = src.activeSelf_;
            go->layer_ = src.layer_;
            go->tag_ = src.tag_;
            for (std::size_t i = 1; i < src.components_.size(); ++i) {
                const Component* c = src.components_[i].get();
                std::unique_ptr<Component> copy = c->CloneComponent();
                if (!copy) {
                    Log::Warning(std::string("Instantiate: ") + typeid(*c).name() + " on '" + src.Name() +
                                 "' cannot be copied and is left out of the clone");
                    continue;
                }
                // Linked directly instead of through AttachComponent(), so no Awake or OnEnable
                // call is made while the tree is incomplete.
                copy->gameObject_ = go.get();
                go->components_.push_back(std::move(copy));
            }
            for (auto& child : src.children_) {
                std::unique_ptr<GameObject> cc = Copy(*child);
                cc->parent_ = go.get();
                go->children_.push_back(std::move(cc));
            }
            return go;
        }
    };
    std::unique_ptr<GameObject> clone = Builder::Copy(original);
    GameObject* raw = clone.get();
    bool wantActive = raw->activeSelf_;
    // Off before attaching, so SetActive() below sees a change and wakes the tree in one pass. If
    // the original was off itself, that call returns at once and no hooks run.
    raw->activeSelf_ = false;
    Vector3 worldPos = original.transform_->Position();
    Quaternion worldRot = original.transform_->Rotation();
    if (parent && parent->gameObject()) raw->AttachTo(parent->gameObject(), nullptr, std::move(clone));
    else raw->AttachTo(nullptr, app.Scenes().GetActiveScene(), std::move(clone));
    // Only position and rotation are restored; scale is not adjusted to the new parent.
    if (worldPositionStays) {
        raw->transform_->SetPosition(worldPos);
        raw->transform_->SetRotation(worldRot);
    }
    raw->SetActive(wantActive);
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    Application* app = Application::Current();
    if (!app) return nullptr;
    struct Walker {
        static GameObject* Walk(GameObject* g, std::string_view name) {
            if (!g->activeSelf_) return nullptr;
            if (g->Name() == name) return g;
            for (auto& c : g->children_)
                if (GameObject* r = Walk(c.get(), name)) return r;
            return nullptr;
        }
    };
    for (GameObject* root : app->Scenes().AllRoots())
        if (GameObject* r = Walker::Walk(root, name)) return r;
    return nullptr;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Application* app = Application::Current();
    // The flag is already stored, so a change made while the object is inactive takes effect when
    // PropagateActivation() next switches it on.
    if (!app || !gameObject() || !IsAwake() || !gameObject()->ActiveInHierarchy()) return;
    if (enabled && !listed_ && !IsDestroyRequested()) {
        app->ListBehaviour(this);
        GuardedCall(HookName("OnEnable", this), [this] { OnEnable(); });
        if (!started_) app->QueueStart(this);
    } else if (!enabled && listed_) {
        app->UnlistBehaviour(this);
        GuardedCall(HookName("OnDisable", this), [this] { OnDisable(); });
    }
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->ActiveInHierarchy(); }

// Only the object's activity is tested, not enabled_, so a disabled behaviour on an active object
// can still start a routine. A refused start returns a default-constructed handle.
CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    Application* app = Application::Current();
    if (!app) return {};
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) {
        Log::Warning("StartCoroutine on '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                     "' ignored: the game object is inactive");
        return {};
    }
    return app->Coroutines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    if (Application* app = Application::Current()) app->Coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Application* app = Application::Current()) app->Coroutines().StopAllOn(this);
}

}  // namespace engine

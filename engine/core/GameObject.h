// GameObject: a named node of a scene with a transform, components and children.
// A game object owns its components and its children; a root object is owned by its scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a transform of a derived type (for example a UI rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
    }
    // Deep copy of `original` (its active state included) under `parent`, with the clone's own
    // Awake/OnEnable calls made once the whole tree exists.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // First active object with this name in any loaded scene (roots and descendants).
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // Layer changes of all game objects so far, so physics can tell whether any happened.
    static uint64_t LayerChangeCount() { return layerChanges_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls `f(component)` for every component of this object and its descendants, depth first.
    template <class F>
    void ForEachComponentInTree(F&& f) const {
        for (auto& c : components_) f(c.get());
        for (auto& child : children_) child->ForEachComponentInTree(f);
    }

    // Hierarchy (the transform exposes the same with spatial semantics).
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& ChildObjects() const { return children_; }

    // Swaps this object's transform for one of a derived type, keeping pose and hierarchy.
    template <class TTransform>
    TTransform* UseTransform() {
        if (auto* t = dynamic_cast<TTransform*>(transform_)) return t;
        auto t = std::make_unique<TTransform>();
        TTransform* raw = t.get();
        ReplaceTransform(std::move(t));
        return raw;
    }

private:
    friend class Transform;
    friend class Application;
    friend class Scene;
    friend class SceneManager;
    friend class Object;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    // Ownership moves between scenes' root lists and parents' child lists.
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index = -1);

    // Calls the activation hooks for this subtree after its effective activity changed.
    void PropagateActivation(bool nowActive);
    void CollectForDestroy(std::vector<GameObject*>& out);

    Transform* transform_ = nullptr;  // also held in components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; descendants ask their root
    bool activeSelf_ = true;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    static inline uint64_t layerChanges_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

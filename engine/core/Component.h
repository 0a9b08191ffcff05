// Components attach behaviour to a game object. `Component` is the plain base (transforms,
// renderers' data); `Behaviour` adds the enabled flag and the frame hooks. Hooks run in the
// usual engine order: Awake once when the object first becomes active, OnEnable, Start before
// the first Update, Update / LateUpdate / FixedUpdate while active and enabled, OnDisable, OnDestroy.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Coroutine;
class CoroutineHandle;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // A copy for Instantiate; components that cannot be copied return null and are left out of clones.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }

    // Life-cycle hooks, called by the engine, each guarded so a failure is logged and play goes on.
    virtual void Awake() {}
    virtual void OnDestroy() {}
    // Application-wide notifications, broadcast to every component of every loaded scene.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Called on a component when its transform's parent changes.
    virtual void OnTransformParentChanged() {}

    bool IsAwake() const { return awoken_; }

private:
    friend class GameObject;
    friend class Application;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;  // OnDestroy has run
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}

    // Frame coroutines hosted here stop when this behaviour is destroyed or its object deactivated.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Application;
    bool enabled_ = true;
    bool started_ = false;
    bool listed_ = false;      // in the application's list of live behaviours
    int listIndex_ = -1;
};

// Gives a component a CloneComponent built from its copy constructor.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

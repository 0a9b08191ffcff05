// Object: the base of everything that lives in a scene (game objects and components).
// Each object has a name, a process-unique instance id and an anchor that weak references
// share; the anchor is cleared when the object is really gone, so a `WeakRef` reads as null
// afterwards instead of dangling. `Destroy` is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectAnchor {
    Object* object = nullptr;
};

class Object {
public:
    explicit Object(std::string name = {});
    // A copy is a new object: same name, new identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int InstanceId() const { return instanceId_; }

    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

    // Deferred destroy: the object (and, for a game object, its children) goes at the end of the frame.
    static void Destroy(Object* object);
    // Destroy after `seconds` of scaled time.
    static void Destroy(Object* object, float seconds);
    // Immediate destroy; never call on an object whose code is running up the stack.
    static void DestroyImmediate(Object* object);

protected:
    friend class Application;
    bool destroyRequested_ = false;

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectAnchor> anchor_;
};

// A weak reference to an object: reads as null once the object has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : anchor_(object ? object->Anchor() : nullptr), ptr_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

    T* Get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Alive and not yet asked to be destroyed.
    bool IsUsable() const { T* p = Get(); return p && !p->IsDestroyRequested(); }
    void Reset() { anchor_.reset(); ptr_ = nullptr; }

    template <class U>
    WeakRef<U> Cast() const { return WeakRef<U>(dynamic_cast<U*>(Get())); }

    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U> friend class WeakRef;
    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace engine

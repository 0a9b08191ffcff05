// Collider: the base of the shapes that take part in the physics world. An enabled collider on an
// active object is in the world (the physics world is found or created on first use); disabling it,
// deactivating or destroying its object takes it out at once. A collider on an object with an active
// Rigidbody moves with that body; otherwise it is static and follows its transform. The transform's
// scale applies to the shape. A trigger reports overlaps instead of colliding.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the transform's origin, in the object's local (unscaled) frame.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);

    // The body this collider moves with; null for a static collider or one not in the world.
    Rigidbody* AttachedRigidbody() const { return body_; }
    bool IsInWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();
    Collider(const Collider& other);

    // The shape in the collider's frame (centre excluded) at the given scale of the transform.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    // Brings a shape this collider made to a new scale of the transform in place, so the pairs
    // Bullet keeps for it stay valid; false when it cannot (the world then makes a new shape).
    virtual bool RescaleShape(btCollisionShape& shape, Vector3 scale) const;
    // Subclasses call this after a size setter so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector3 center_;
    bool trigger_ = false;

    // Runtime state owned by the world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: a static collider or a trigger
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    Vector3 syncedScale_;
    int syncedLayer_ = 0;
    bool refreshPending_ = false;
};

}  // namespace engine

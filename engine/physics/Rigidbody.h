// Rigidbody: puts its game object under the simulation. The enabled colliders of the same object
// form its shape (a body with none still falls, colliding with nothing); its centre of mass is the
// transform's origin. The world writes the body's pose back to the transform after every step, and
// a script that moves the transform teleports the body (keeping its velocity). A kinematic body is
// moved only by its transform and pushes dynamic bodies without being pushed. While the component
// is disabled or its object inactive the body is out of the world and its colliders act as static.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: velocity decays by exp(-drag * seconds).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // The fastest the body is pushed out of an overlap, in units per second (unlimited by default).
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void SetMaxDepenetrationVelocity(float speed);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // Forces and accelerations act over the next fixed step; impulses and velocity changes at once.
    // Each wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The enabled non-trigger colliders that currently make up the body's shape.
    const std::vector<Collider*>& Colliders() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxDepenetrationVelocity_ = std::numeric_limits<float>::infinity();

    // Runtime state owned by the world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;  // null when the body is its one collider's shape
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> shapeColliders_;
    bool inBulletWorld_ = false;
    bool leaving_ = false;
    bool rebuildPending_ = false;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    Vector3 syncedScale_;
    int syncedLayer_ = 0;
    Vector3 preStepVelocity_;   // measured at the start of step preStepCount_, if it was moving
    Vector3 preStepPosition_;
    uint64_t preStepCount_ = 0;
    Vector3 writtenPosition_;  // Bullet's pose as last written to (or read from) the transform
    Quaternion writtenRotation_;
    uint64_t writtenStamp_ = 0;  // the transform's change stamp right after the last write-back
};

}  // namespace engine

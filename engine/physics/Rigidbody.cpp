/*
 * Each component owns one Bullet rigid body for its whole life, in a world or not, so settings,
 * velocities and forces can be set at any time. Setters store a clamped value in a field, and
 * ApplySettings pushes the fields to Bullet together. Enabling and disabling join and leave the
 * PhysicsWorld, which also swaps the body's shape and rebuilds it when it turns kinematic or
 * dynamic. Methods that depend on the built state make the world apply its pending work first.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletGlue.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bullet treats a body of zero mass as static, so a dynamic body's mass must stay above zero.
constexpr float kMinMass = 1e-7f;
const Vector3 kDefaultGravity{0, -9.81f, 0};

// Bullet damps by (1 - d)^seconds; drag here means exp(-drag * seconds).
float DampingFor(float drag) { return Mathf::Clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// The inertia of a solid box filling the shape's bounds, whatever the shape: what Bullet gives a
// compound, so a body of one shape turns as it would inside one.
btVector3 BoxInertia(const btCollisionShape& shape, float mass) {
    // A 1 x 2 x 3 box of mass 12 gives (4+9, 1+9, 1+4) * 12/12 = (13, 10, 5).
    btTransform identity;
    identity.setIdentity();
    btVector3 low, high;
    shape.getAabb(identity, low, high);
    const btVector3 l = high - low;
    return btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(), l.x() * l.x() + l.y() * l.y()) *
           (mass / 12.0f);
}
}  // namespace

Rigidbody::Rigidbody() : emptyShape_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    // The index tells code that holds only a Bullet object what type the user pointer has.
    body_->setUserIndex(bullet::OwnerBody);
    body_->setUserPointer(this);
    body_->setFriction(bullet::Friction);
    body_->setSleepingThresholds(bullet::LinearSleepThreshold, bullet::AngularSleepThreshold);
    ApplySettings();
}

// Copies settings only: the new body has its own Bullet object, with no velocity, colliders or
// world, and joins a world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      maxDepenetrationVelocity_(other.maxDepenetrationVelocity_),
      emptyShape_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(bullet::OwnerBody);
    body_->setUserPointer(this);
    body_->setFriction(bullet::Friction);
    body_->setSleepingThresholds(bullet::LinearSleepThreshold, bullet::AngularSleepThreshold);
    ApplySettings();
}

Rigidbody::~Rigidbody() {
    if (world_) world_->DropBody(this);
}

// Can be run again at any time, as it derives everything from the fields. The inertia comes from
// the current shape, so a shape change needs another run.
void Rigidbody::ApplySettings() {
    btRigidBody& b = *body_;
    int flags = b.getCollisionFlags();
    if (kinematic_) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0, btVector3(0, 0, 0));
        // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the way back below
        // must be forced too.
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(mass_ / 6.0f, mass_ / 6.0f, mass_ / 6.0f);  // a unit cube when there is no shape
        if (!shapeColliders_.empty()) inertia = BoxInertia(*b.getCollisionShape(), mass_);
        b.setMassProps(mass_, inertia);
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; the world-space tensor that torques use has to
    // be recomputed.
    b.updateInertiaTensor();
    // Drag 1 gives damping 0.632, so after one second 0.368 of the speed is left, which is
    // exp(-1).
    b.setDamping(DampingFor(drag_), DampingFor(angularDrag_));
    // A factor of 0 blocks motion on that axis: FreezePositionY alone gives (1, 0, 1).
    auto keep = [this](RigidbodyConstraints axis) { return HasAny(constraints_, axis) ? 0.0f : 1.0f; };
    b.setLinearFactor({keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                       keep(RigidbodyConstraints::FreezePositionZ)});
    b.setAngularFactor({keep(RigidbodyConstraints::FreezeRotationX), keep(RigidbodyConstraints::FreezeRotationY),
                        keep(RigidbodyConstraints::FreezeRotationZ)});
    if (useGravity_) {
        // With the flag set, Bullet does not give the body the world's gravity when it is added or
        // when that gravity changes.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(bullet::ToBt(world_ ? world_->Gravity() : kDefaultGravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplySettings();
    // A sleeping body is not moved by the step, so it would hang in place despite its gravity.
    if (use) WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // The velocity and force methods obey the new mode at once, even while the Bullet body waits
    // for its rebuild.
    kinematic_ = kinematic;
    // The world keeps kinematic and dynamic bodies apart, so the body re-enters.
    if (world_) world_->RequestRebuild(this);
    else ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplySettings();
}

void Rigidbody::SetMaxDepenetrationVelocity(float speed) { maxDepenetrationVelocity_ = std::max(speed, 0.0f); }

Vector3 Rigidbody::Velocity() const { return bullet::FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (kinematic_) return;
    body_->setLinearVelocity(bullet::ToBt(velocity));
    body_->activate();
}

Vector3 Rigidbody::AngularVelocity() const { return bullet::FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (kinematic_) return;
    body_->setAngularVelocity(bullet::ToBt(velocity));
    body_->activate();
}

// Forces add up until the next step, while impulses change the velocity at once. With mass 2,
// Impulse 10 adds 5 to the speed; VelocityChange 10 becomes an impulse of 20 and adds 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) return;
    btVector3 f = bullet::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) return;
    btVector3 t = bullet::ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the world inertia so the result does not depend on mass or shape.
        btVector3 inv = body_->getInvInertiaDiagLocal();
        // An inverse of 0 means the axis cannot turn, so its torque becomes 0 instead of dividing
        // by zero.
        btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& r = body_->getWorldTransform().getBasis();
        // The diagonal holds only in the body's own axes, so the torque is turned into them,
        // scaled and turned back. With inertia (13, 10, 5) and no rotation, a VelocityChange of
        // (0, 1, 0) becomes a torque impulse of 10 and adds 1 rad/s.
        t = r * (r.transpose() * t * diag);
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body_->applyTorque(t);
    else body_->applyTorqueImpulse(t);
    body_->activate();
}

// Returns a reference to the live list, which a later rebuild may change; copy it before altering
// colliders in a loop.
const std::vector<Collider*>& Rigidbody::Colliders() const {
    if (rebuildPending_ && world_) world_->ApplyPending();
    return shapeColliders_;
}

bool Rigidbody::IsSleeping() const { return inBulletWorld_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    // A body still waiting to enter Bullet would fail the test below and the call would be lost.
    if (rebuildPending_ && world_) world_->ApplyPending();
    if (kinematic_ || !inBulletWorld_) return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Activating also restarts the sleep countdown, so a slow body stays awake for the full delay.
    if (!kinematic_) body_->activate(true);
}

void Rigidbody::OnEnable() {
    // Without an application there is no world, and the body stays outside with its settings
    // intact.
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(this);
}

}  // namespace engine

/*
 * Forwards component events and setting changes to the physics world, which does the actual
 * adding, refreshing and removing.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

// Only the settings are copied; world, body and shape stay null, so a copy starts outside the
// world.
Collider::Collider(const Collider& other) : Behaviour(other), center_(other.center_), trigger_(other.trigger_) {}

Collider::~Collider() {
    if (world_) world_->DropCollider(this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    PhysicsWorld* world = world_;
    // Removed under the old flag and added under the new one; the local pointer outlasts any reset
    // of world_.
    if (world) world->RemoveCollider(this);
    trigger_ = trigger;
    if (world) world->AddCollider(this);
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

bool Collider::RescaleShape(btCollisionShape&, Vector3) const { return false; }

void Collider::ShapeChanged() {
    if (world_) world_->RefreshCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
}

}  // namespace engine

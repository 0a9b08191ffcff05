#include "game/match/MatchEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/MatchLayers.h"
#include "game/match/MatchMgr.h"

namespace game {

engine::Rigidbody* MatchEntity::GetRigidbody() {
    if (body_) return body_;
    body_ = gameObject()->GetOrAddComponent<engine::Rigidbody>();
    body_->SetMass(BodyMass);
    body_->SetDrag(LinearDamping);
    body_->SetAngularDrag(AngularDamping);
    body_->SetUseGravity(true);
    body_->SetMaxDepenetrationVelocity(MaxDepenetrationVelocity);
    return body_;
}

const std::vector<engine::Collider*>& MatchEntity::GetColliders() {
    if (!partsRead_) Awake();
    return colliders_;
}

const std::vector<engine::MeshRenderer*>& MatchEntity::GetRenderers() {
    if (!partsRead_) Awake();
    return renderers_;
}

void MatchEntity::Awake() {
    if (partsRead_) return;
    partsRead_ = true;
    baseScale_ = transform()->LocalScale();
    lastPosition_ = transform()->LocalPosition();
    stepDeltaY_ = -1.0f;
    GetRigidbody();
    colliders_ = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    renderers_ = gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
}

void MatchEntity::FixedUpdate() {
    const engine::Vector3 position = transform()->LocalPosition();
    stepDeltaY_ = std::fabs(position.y - lastPosition_.y);
    lastPosition_ = position;
}

void MatchEntity::SetPhysicsActive(bool on) {
    GetRigidbody()->SetKinematic(!on);
    for (engine::Collider* collider : GetColliders())
        if (collider) collider->SetEnabled(on);
}

void MatchEntity::SetShadows(bool on) {
    for (engine::MeshRenderer* renderer : GetRenderers()) {
        if (!renderer) continue;
        renderer->SetCastShadows(on);
        renderer->SetReceiveShadows(on);
    }
}

void MatchEntity::AddForce(engine::Vector3 force) { GetRigidbody()->AddForce(force); }

void MatchEntity::AddTorque(engine::Vector3 torque) { GetRigidbody()->AddTorque(torque); }

bool MatchEntity::IsUncovered() {
    const float theta = MatchMgr::GetInstance().GetCameraPitch() * engine::Mathf::Deg2Rad;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    const engine::Ray ray(transform()->Position() + engine::Vector3{0, 50 * s, -50 * c}, {0, -s, c});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 100.0f, engine::LayerMask::FromLayers({MatchLayers::Entity}))) return false;
    const auto& own = GetColliders();
    return std::find(own.begin(), own.end(), hit.collider) != own.end();
}

}  // namespace game

// Records and enumerations shared by the rigid body, the colliders and the queries.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// How AddForce / AddTorque read their vector: a force (mass-dependent, over the step), an
// acceleration (mass-independent, over the step), an impulse (mass-dependent, at once) or a
// change of velocity (mass-independent, at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes along which a rigid body may not move or turn; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// Whether a query sees trigger colliders: as the global Physics setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;  // along the ray (for a sphere cast: how far the sphere's centre travelled)
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider towards the receiving one
    float separation = 0;  // negative while penetrating
};

// What a collision callback receives: everything is about the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;  // other's velocity minus the receiver's, before the step resolved the contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine

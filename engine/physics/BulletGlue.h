// Conversions between engine maths and Bullet, and the tags that lead from a Bullet collision
// object back to its component. Private to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::bullet {

// Stored in btCollisionObject::userIndex; userPointer then holds the Collider or the Rigidbody.
inline constexpr int OwnerCollider = 1;
inline constexpr int OwnerBody = 2;

inline constexpr float Friction = 0.6f;
// A body wants to sleep once its speeds have stayed below these for the sleep delay; a group of
// touching bodies sleeps when all of it wants to, so nothing sleeps while a neighbour still falls
// or rolls. Tuned on the game's heaps (light, strongly damped items under half a unit to a unit
// across): a board that has come to rest sleeps within about a second, and a heap woken again
// from its sleeping poses stays where it lay.
inline constexpr float LinearSleepThreshold = 0.5f;   // units per second
inline constexpr float AngularSleepThreshold = 2.0f;  // radians per second
inline constexpr float SleepDelay = 0.2f;             // seconds

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace engine::bullet

/*
 * Static functions that hand each call to the physics world of the current application. Those that
 * only read or query use PhysicsWorld::Find, which never creates a world, and fall back to a fixed
 * answer when there is none. Those that change a setting use PhysicsWorld::Get, which adds the
 * world if an application is running, so a setting made before any body exists is kept.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->Raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->RaycastAll(ray, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->SphereCast(ray, radius, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    // The fallback is the same vector the PhysicsWorld constructor sets, so the answer does not
    // change when a world is first created.
    return world ? world->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers do collide, hence the negation.
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && !world->LayersCollide(layerA, layerB);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world the answer is true, though a query would then find nothing.
    return !world || world->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

}  // namespace engine

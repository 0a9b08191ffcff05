// PhysicsWorld: the Bullet world of one application, an engine system stepped at each fixed step
// (after the behaviours' FixedUpdate). It is found or created on first use by a collider or a
// rigidbody; an app may also add it up front. Each step: transforms moved by scripts are pushed to
// the bodies, the world advances one fixed step, the poses of moving bodies are written back to
// their transforms, then the contact and trigger callbacks run.
//
// Layers: which layer pairs collide is a symmetric 32x32 matrix, all pairs on by default.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current application's world, made and added on first use; null without an application.
    static PhysicsWorld* Get();
    // The current application's world if it has one.
    static PhysicsWorld* Find();

    void OnFixedUpdate(float step) override;
    void OnShutdown() override;

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Pushes transforms moved since the last sync to the bodies and colliders. Queries do this first.
    void SyncTransforms();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
    // Every collider the ray crosses, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
    // A sphere swept along the ray; colliders it overlaps at the start are not reported.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, nearest to its centre first.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers);

    // Number of Bullet collision objects in the world (bodies plus static and trigger colliders).
    int ObjectCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    // Rebuilds a collider's shape in place after a size or scale change, keeping its contacts.
    void RefreshCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    // Re-enters a body with its current colliders and settings.
    void RebuildBody(Rigidbody* body);
    // Destructor paths: leave the world without touching other components, which may be going too;
    // whatever is left is mended at the next sync.
    void DropCollider(Collider* collider);
    void DropBody(Rigidbody* body);

    void CreateOwnObject(Collider* collider);
    void DestroyOwnObject(Collider* collider);
    void Sync(bool checkAll);
    void SyncCollider(Collider* collider, bool all);
    void SyncBody(Rigidbody* body, bool all);
    void MendPending();
    void WriteBack();
    void DispatchContacts();
    void ForgetContacts(const Collider* collider);
    void DetachAll();
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> ownObjects_;  // the colliders with a Bullet object of their own
    std::vector<Rigidbody*> bodies_;
    uint32_t layerCollides_[Layers::Count];
    bool queriesHitTriggers_ = true;
    bool mendPending_ = false;
};

}  // namespace engine

// PhysicsWorld: the Bullet world of one application, an engine system stepped at each fixed step
// (after the behaviours' FixedUpdate). It is found or created on first use by a collider or a
// rigidbody; an app may also add it up front. Each step: transforms moved by scripts are pushed to
// the bodies, the world advances one fixed step, the poses of moving bodies are written back to
// their transforms, then the contact and trigger callbacks run.
//
// Bodies and colliders that join (or change shape) enter Bullet at the next sync, at the pose
// their transforms have by then; queries and steps sync first, so nothing sees the difference but
// the cost. A sync looks only at transforms changed since the last one (Transform change stamps).
//
// Sleep: a body whose speeds stay under the sleep thresholds for the sleep delay wants to rest; a
// group of touching bodies sleeps once all of it does, and costs nothing per step while it
// sleeps. Anything leaving the world, or a static collider moving, wakes what touched it.
//
// Layers: which layer pairs collide is a symmetric 32x32 matrix, all pairs on by default.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;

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

    // Number of Bullet collision objects in the world (bodies plus static and trigger colliders),
    // pending entries applied first.
    int ObjectCount();
    // The Bullet world itself, for measuring the engine against the bare library (bench/physics);
    // nothing may change it behind the engine's back.
    const btDiscreteDynamicsWorld& BulletWorld() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    // A collider's shape changed size: its body is rebuilt, or its own object made anew.
    void RefreshCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    // Takes a body out of Bullet to re-enter at the next sync with its current colliders and
    // settings.
    void RequestRebuild(Rigidbody* body);
    // Destructor paths: leave the world without touching other components, which may be going too;
    // whatever is left is mended at the next sync.
    void DropCollider(Collider* collider);
    void DropBody(Rigidbody* body);
    // Builds and inserts what joined or changed since the last sync.
    void ApplyPending();

    void RequestOwnObject(Collider* collider);
    void CreateOwnObject(Collider* collider);
    void DestroyOwnObject(Collider* collider);
    void TakeOut(Rigidbody* body);
    void BuildBody(Rigidbody* body);
    // A scale change: new shapes for the body without leaving the broadphase.
    void RescaleBody(Rigidbody* body, Vector3 scale);
    // The colliders that make up a body's shape.
    std::vector<Collider*> ShapeCollidersOf(Rigidbody* body) const;
    // Makes the shapes of a body's colliders, and the compound that holds them when the body
    // needs one (several colliders, or one off the body's origin); null otherwise.
    std::unique_ptr<btCompoundShape> MakeShapes(Rigidbody* body, Vector3 scale,
                                                std::vector<std::unique_ptr<btCollisionShape>>& shapes,
                                                std::vector<Collider*>& colliders);
    // Gives the Bullet body its compound, or else its one collider's shape, or the empty shape.
    void SetBodyShape(Rigidbody* body, std::unique_ptr<btCompoundShape> compound);
    // Brings the body's shapes to a new scale without replacing them; false when one cannot be.
    bool RescaleInPlace(Rigidbody* body, Vector3 scale);
    void WakeTouching(const btCollisionObject* object);
    void Sync(bool step);
    // Layer changes are applied by the step's sync only: queries read layers as they are.
    void SyncCollider(Collider* collider, bool layersChanged);
    void SyncBody(Rigidbody* body, bool layersChanged);
    void LimitDepenetration(Rigidbody* body, float step);
    void WriteBack(Rigidbody* body);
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
    bool pending_ = false;       // some body or collider waits to enter Bullet
    uint64_t syncedStamp_ = 0;   // the transforms' change stamp at the last sync
    uint64_t syncedLayers_ = 0;  // the game objects' layer change count then
    uint64_t stepCount_ = 0;
};

}  // namespace engine

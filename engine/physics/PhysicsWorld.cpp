/*
 * Mirrors the engine's rigid bodies and colliders into a Bullet world, steps it, and answers ray,
 * sphere and overlap queries. A solid collider on an object with a body becomes part of that
 * body's shape; a trigger, or a collider without a body, gets a collision object of its own.
 * Additions and rebuilds are marked and carried out by ApplyPending, which Sync runs before and
 * after it copies moved transforms into Bullet. A fixed step syncs, simulates, writes the poses
 * back to the transforms and then sends contact events; queries sync first too. Change stamps and
 * the synced and written poses on each component tell a script's move from the step's own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using bullet::FromBt;
using bullet::ToBt;

// Bullet casts need finite ends; the game's worlds are a few units across.
constexpr float kQueryReach = 10000.0f;
// Resting contacts hover about zero separation; a trigger counts only a real overlap.
constexpr float kTouchDistance = 0.01f;

// At most one of the two pointers is set; both stay null for a Bullet object that carries neither
// owner tag.
struct Owner {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

Owner OwnerOf(const btCollisionObject* object) {
    // The user index says which type the untyped user pointer has, so the two must be set together
    // on an object; a wrong index would make the cast invalid.
    switch (object->getUserIndex()) {
        case bullet::OwnerCollider: return {static_cast<Collider*>(object->getUserPointer()), nullptr};
        case bullet::OwnerBody: return {nullptr, static_cast<Rigidbody*>(object->getUserPointer())};
        default: return {};
    }
}

GameObject* GameObjectOf(const Owner& owner) {
    if (owner.collider) return owner.collider->gameObject();
    if (owner.body) return owner.body->gameObject();
    return nullptr;
}

// The collider behind a hit or contact: the object's own collider, or the body's child shape.
Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
    Owner owner = OwnerOf(object);
    if (owner.collider) return owner.collider;
    if (!owner.body) return nullptr;
    const auto& children = owner.body->Colliders();
    // For a compound shape Bullet reports the child's index, which is used here as a position in
    // the body's collider list. A lone shape without a compound reports no usable child, so an
    // index outside the list is answered only when there is a single collider.
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
    return children.size() == 1 ? children.front() : nullptr;
}

// A collider with an object of its own can still belong to a body: that is the case of a trigger
// carried by one.
Rigidbody* BodyOf(const Owner& owner) { return owner.body ? owner.body : (owner.collider ? owner.collider->AttachedRigidbody() : nullptr); }

btTransform ColliderPose(const Collider& c, Vector3 position, Quaternion rotation, Vector3 scale) {
    // The centre is scaled, then turned, then moved. With centre (1,0,0), scale 2, no rotation and
    // position (5,0,0) the object sits at (7,0,0).
    return bullet::Pose(position + rotation * Vector3::Scale(c.Center(), scale), rotation);
}

bool QueryAccepts(const btCollisionObject* object, LayerMask mask, bool hitTriggers) {
    Owner owner = OwnerOf(object);
    GameObject* go = GameObjectOf(owner);
    if (!go || !mask.Contains(go->Layer())) return false;
    // Only a collider with its own object needs the trigger test, because ShapeCollidersOf keeps
    // triggers out of body shapes. An object without an owner was already refused above.
    return hitTriggers || !owner.collider || !owner.collider->IsTrigger();
}

// Decides which pairs the narrow phase looks at: the layer matrix, and only pairs where something
// can move or a trigger can fire.
class LayerDispatcher : public btCollisionDispatcher {
public:
    // The table is not copied. It belongs to the PhysicsWorld that owns this dispatcher, so a
    // change made by SetLayerCollision counts from the next pair tested.
    LayerDispatcher(btCollisionConfiguration* config, const uint32_t* layerCollides)
        : btCollisionDispatcher(config), layerCollides_(layerCollides) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        return PairWanted(a, b);
    }

    // Kept apart from needsCollision so that SetLayerCollision can ask the engine's own rules
    // about pairs that already exist, without Bullet's checks.
    bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
        Owner oa = OwnerOf(a), ob = OwnerOf(b);
        GameObject* ga = GameObjectOf(oa);
        GameObject* gb = GameObjectOf(ob);
        if (!ga || !gb) return false;
        bool triggerA = oa.collider && oa.collider->IsTrigger();
        bool triggerB = ob.collider && ob.collider->IsTrigger();
        Rigidbody* ra = BodyOf(oa);
        Rigidbody* rb = BodyOf(ob);
        if (ra && ra == rb) return false;  // a body's own trigger
        bool trigger = triggerA || triggerB;
        // Two objects that both lack a body cannot start or stop overlapping through simulation,
        // so a static trigger does not react to static colliders. With a body on either side, even
        // a kinematic one, the trigger pair is kept.
        if (trigger && !ra && !rb) return false;
        bool dynamicA = oa.body && !oa.body->IsKinematic();
        bool dynamicB = ob.body && !ob.body->IsKinematic();
        // Without a trigger at least one side must be a non-kinematic body; two kinematic bodies,
        // or a kinematic one and a static collider, have nothing to resolve.
        if (!trigger && !dynamicA && !dynamicB) return false;
        int la = ga->Layer(), lb = gb->Layer();
        // A layer number outside the table has no row or bit to read, so such an object is let
        // through before the lookup.
        if (la < 0 || la >= Layers::Count || lb < 0 || lb >= Layers::Count) return true;
        // Row la, bit lb: for layers 3 and 5 this reads bit 5 of row 3. One lookup is enough
        // because SetLayerCollision writes both rows alike.
        return (layerCollides_[la] >> lb) & 1u;
    }

private:
    const uint32_t* layerCollides_;
};

// Gathers ray hits in one of two modes: with all set every reported hit is kept, otherwise entries
// holds just the nearest one so far. Layer and trigger filtering happens before the shape is
// tested.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Entry {
        const btCollisionObject* object;
        // Share of the way from the ray's start to its end, 0 to 1; the caller multiplies it by
        // the reach to get a distance.
        float fraction;
        btVector3 normal;
        int child;
    };
    RayCollector(LayerMask m, bool t, bool a) : mask(m), triggers(t), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet says through the flag whether the normal is already in world space; if not, the
        // object's rotation brings it there.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a compound the child index arrives in m_triangleIndex. A plain shape gives no shape
        // info, and -1 then tells ColliderAt to look for a single collider.
        Entry e{r.m_collisionObject, static_cast<float>(r.m_hitFraction), n,
                r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            entries.push_back(e);
            // Handing back the unchanged limit leaves the ray at full length, so objects behind
            // this one are still reported.
            return m_closestHitFraction;
        }
        entries.assign(1, e);
        // Shortening the ray to this hit makes Bullet pass over anything farther, so a later call
        // can only bring a nearer hit, which replaces the entry.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    LayerMask mask;
    bool triggers;
    bool all;
    std::vector<Entry> entries;
};

// Keeps the nearest hit of a swept shape. A null object after the sweep means nothing was hit.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(LayerMask m, bool t) : mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Returning the old limit instead of 0 lets the sweep go on and find what lies ahead of a
        // shape that starts inside something.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        object = r.m_hitCollisionObject;
        fraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;  // world space despite the name
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    LayerMask mask;
    bool triggers;
    const btCollisionObject* object = nullptr;
    float fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    int child = -1;
};

// Collects the colliders a probe object overlaps, each once, with the smallest distance from the
// given centre to a contact point on it. OverlapSphere sorts by that distance.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* s, btVector3 c, LayerMask m, bool t)
        : self(s), center(c), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && QueryAccepts(object, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are merely close; a positive distance means
        // a gap, so it is no overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as the first or the second object. The other side's object, child
        // index and contact point are all chosen by this flag and must agree.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = ColliderAt(other, selfFirst ? index1 : index0);
        if (!c) return 0;
        btVector3 onOther = selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        float d = static_cast<float>((onOther - center).length());
        auto it = nearest.find(c);
        // A collider may report several points. With distances 0.8 and then 0.3 the entry ends at
        // 0.3, and a later 0.5 leaves it there.
        if (it == nearest.end() || d < it->second) nearest[c] = d;
        return 0;
    }

    const btCollisionObject* self;
    btVector3 center;
    LayerMask mask;
    bool triggers;
    std::map<Collider*, float> nearest;
};

// Bullet's world, with its list of non-static bodies in reach.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // The list is a protected member of Bullet's class, so only a derived class can hand it out.
    // It is returned by reference: callers see the live list, not a copy.
    btAlignedObjectArray<btRigidBody*>& MovingBodies() { return m_nonStaticRigidBodies; }
};

// Needs a non-null collider. The normal is brought to unit length here, so callers may pass
// Bullet's as it comes.
RaycastHit MakeHit(Collider* c, Vector3 point, btVector3 normal, float distance) {
    RaycastHit hit;
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.gameObject = c->gameObject();
    hit.point = point;
    hit.normal = FromBt(normal).Normalized();
    hit.distance = distance;
    return hit;
}

using PairKey = std::pair<int, int>;

// Puts the lower instance id first, so the order of the two arguments does not matter: ids 7 and 3
// give {3, 7} either way. Contacts are sorted, merged and compared from step to step by this key.
PairKey KeyOf(const Collider* a, const Collider* b) {
    int x = a->InstanceId(), y = b->InstanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

}  // namespace

// Holds the Bullet parts and the pairs known after the last dispatch. The order of the members
// matters: world is built from pointers to the config, dispatcher, broadphase and solver, so it
// must come after them and is destroyed before them.
struct PhysicsWorld::Impl {
    explicit Impl(const uint32_t* layerCollides)
        : dispatcher(&config, layerCollides), world(&dispatcher, &broadphase, &solver, &config) {}

    // Two colliders in contact. Every path that takes a collider out of the world forgets its
    // pairs, so the pointers here are always live.
    struct Pair {
        PairKey key;
        Collider* a = nullptr;  // the one with the lower instance id
        Collider* b = nullptr;
        bool trigger = false;
        bool awake = false;                // some side is simulated; sleeping pairs get no Stay
        std::vector<ContactPoint> points;  // normals towards a; gathered for awake contacts only
    };

    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    EngineDynamicsWorld world;
    std::vector<Pair> contacts;  // sorted by key
};

PhysicsWorld::PhysicsWorld() {
    // Bullet keeps the sleep delay in one global; this engine is its only user in the process.
    gDeactivationTime = bullet::SleepDelay;
    // All bits set: every layer collides with every other until SetLayerCollision clears some.
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), 0xFFFFFFFFu);
    impl_ = std::make_unique<Impl>(layerCollides_);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet refreshes moving objects' boxes itself; every teleport here refreshes its own.
    impl_->world.setForceUpdateAllAabbs(false);
}

// Components may outlive the world, so their pointers to it and their Bullet objects are cleared
// first. After OnShutdown the lists are already empty and this finds nothing to do.
PhysicsWorld::~PhysicsWorld() { DetachAll(); }

// Returns the current application's world, adding one if it has none yet; null only comes from the
// first check or from AddSystem. Code that merely wants to read should use Find, which leaves the
// application as it is.
PhysicsWorld* PhysicsWorld::Get() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (auto* world = app->GetSystem<PhysicsWorld>()) return world;
    return app->AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnShutdown() { DetachAll(); }

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    impl_->world.setGravity(ToBt(gravity));
    // A sleeping body is not simulated and would stay put under the new gravity, so those that use
    // gravity are woken.
    for (Rigidbody* rb : bodies_)
        if (rb->UseGravity()) rb->WakeUp();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Log::Warning("SetLayerCollision ignored: layer out of range (" + std::to_string(a) + ", " + std::to_string(b) + ")");
        return;
    }
    // Both rows are changed so the table stays symmetric. Switching off layers 3 and 5 clears bit
    // 5 of row 3 and bit 3 of row 5; when a equals b the two writes hit the same bit.
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        layerCollides_[a] |= bitB;
        layerCollides_[b] |= bitA;
    } else {
        layerCollides_[a] &= ~bitB;
        layerCollides_[b] &= ~bitA;
    }
    // A pair switched off while touching would keep its old contact points (and be solved): clear them.
    btBroadphasePairArray& pairs = impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray manifolds;
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        // A pair without an algorithm has not been through the narrow phase and holds no contact
        // points.
        if (!pair.m_algorithm) continue;
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // PairWanted reads the table just changed, so after a switch-on the pairs concerned pass
        // here and keep their points.
        if (impl_->dispatcher.PairWanted(o0, o1)) continue;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int k = 0; k < manifolds.size(); ++k) manifolds[k]->clearManifold();
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // The range check also guards the shift and the array read below; a number outside the table
    // answers false.
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (layerCollides_[a] >> b) & 1u;
}

const btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() const { return impl_->world; }

int PhysicsWorld::ObjectCount() {
    // Marked bodies and colliders are put into Bullet first, so that objects added a moment ago
    // are counted.
    ApplyPending();
    return impl_->world.getNumCollisionObjects();
}

// ---- membership -------------------------------------------------------------------------------
//
// Entering the world is deferred: a body or collider that joins (or has to be rebuilt) is marked,
// and the next sync builds its shape and puts it into Bullet once, at the pose its transform has by
// then. A spawner that adds components and only then places the object therefore costs one
// broadphase insertion per object, not an insertion at the parent's origin (pairing with every
// object already there), a removal and a second insertion. Leaving is immediate.

void PhysicsWorld::AddCollider(Collider* c) {
    // A collider already in a world is left alone, so a repeated call does not list it twice.
    if (c->world_) return;
    c->world_ = this;
    colliders_.push_back(c);
    c->syncedLayer_ = c->gameObject()->Layer();
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    // A body counts only if it is already in this world. Otherwise the collider starts as a static
    // one, and AddBody takes it out and adds it again once the body joins.
    c->body_ = rb && rb->world_ == this ? rb : nullptr;
    // A solid collider is a part of its body's shape, so the whole body is rebuilt; a trigger gets
    // its own object even when it has a body.
    if (c->body_ && !c->trigger_) RequestRebuild(c->body_);
    else RequestOwnObject(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    // The pairs vanish without an Exit event, since the next dispatch no longer finds them in the
    // previous list.
    ForgetContacts(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    DestroyOwnObject(c);
    Rigidbody* rb = c->body_;
    // Must be worked out before body_ is cleared and before a rebuild empties the body's list.
    // Triggers are not in that list, so removing one leaves the body's shape alone.
    bool wasChild = rb && std::find(rb->shapeColliders_.begin(), rb->shapeColliders_.end(), c) != rb->shapeColliders_.end();
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->refreshPending_ = false;
    if (wasChild) RequestRebuild(rb);  // without c, which is no longer in the world
    // Freed last: RequestRebuild has by then put the empty shape on the body, which might
    // otherwise still point to this one.
    c->shape_.reset();
}

void PhysicsWorld::RefreshCollider(Collider* c) {
    if (c->world_ != this) return;
    // A solid collider has no object of its own to replace; its body's shape must be made anew.
    if (c->body_ && !c->trigger_) {
        RequestRebuild(c->body_);
        return;
    }
    DestroyOwnObject(c);
    RequestOwnObject(c);
}

void PhysicsWorld::RequestOwnObject(Collider* c) {
    // Both flags are needed: this one marks the collider, while pending_ tells ApplyPending that
    // there is anything to look for.
    c->refreshPending_ = true;
    pending_ = true;
}

void PhysicsWorld::CreateOwnObject(Collider* c) {
    Transform* t = c->transform();
    Vector3 scale = t->LossyScale();
    // The shape gets the scale without its sign, but ColliderPose below gets it signed. With an x
    // scale of -2 the shape is twice as wide and its centre is mirrored to the other side.
    c->shape_ = c->MakeShape(bullet::Abs(scale));
    c->syncedPosition_ = t->Position();
    c->syncedRotation_ = t->Rotation();
    c->syncedScale_ = scale;
    // Some colliders have no shape, such as a mesh with fewer than four points. The collider then
    // stays listed without an object until it is refreshed.
    if (!c->shape_) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->shape_.get());
    object->setUserIndex(bullet::OwnerCollider);
    object->setUserPointer(c);
    object->setFriction(bullet::Friction);
    int flags = object->getCollisionFlags();
    if (c->trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Here a body means a trigger that the body carries along, which Bullet should treat as
    // kinematic; anything else with its own object is static.
    flags |= c->body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static shapes rest like Bullet's own static bodies, so sleeping bodies on them cost nothing;
    // a trigger carried by a body must stay awake to see static colliders.
    object->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setWorldTransform(ColliderPose(*c, c->syncedPosition_, c->syncedRotation_, scale));
    int group = c->body_ ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    // A static object's mask leaves out the static group, so the broadphase never pairs two of
    // them. A carried trigger accepts all groups and so does meet static colliders.
    int mask = c->body_ ? btBroadphaseProxy::AllFilter : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    impl_->world.addCollisionObject(object.get(), group, mask);
    c->object_ = std::move(object);
    ownObjects_.push_back(c);
}

void PhysicsWorld::DestroyOwnObject(Collider* c) {
    if (!c->object_) return;
    // Must come before the removal, which also discards the contact manifolds that WakeTouching
    // searches.
    WakeTouching(c->object_.get());
    impl_->world.removeCollisionObject(c->object_.get());
    c->object_.reset();
    ownObjects_.erase(std::remove(ownObjects_.begin(), ownObjects_.end(), c), ownObjects_.end());
    // The shape goes after the object that pointed to it.
    c->shape_.reset();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_) return;
    // Colliders already in the world as static ones come back attached to the body.
    std::vector<Collider*> mine;
    // Only colliders that joined before the body are collected; those not yet in the world attach
    // by themselves when AddCollider runs for them.
    for (Collider* c : rb->gameObject()->GetComponents<Collider>())
        if (c->world_ == this) mine.push_back(c);
    for (Collider* c : mine) RemoveCollider(c);
    // Has to be set before the colliders return, because AddCollider attaches only to a body whose
    // world_ is this world.
    rb->world_ = this;
    rb->syncedLayer_ = rb->gameObject()->Layer();
    bodies_.push_back(rb);
    // Asked for here as well, so a body without a single solid collider still enters Bullet, with
    // the empty shape.
    RequestRebuild(rb);
    for (Collider* c : mine) AddCollider(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->world_ != this) return;
    // While this is set RequestRebuild ignores the body, so removing its colliders cannot mark it
    // for a return.
    rb->leaving_ = true;
    TakeOut(rb);
    std::vector<Collider*> mine;
    // Collected into a separate list first, since RemoveCollider erases from colliders_ and would
    // upset a loop over it.
    for (Collider* c : colliders_)
        if (c->body_ == rb) mine.push_back(c);
    for (Collider* c : mine) RemoveCollider(c);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    rb->world_ = nullptr;
    rb->leaving_ = false;
    rb->rebuildPending_ = false;
    rb->ApplySettings();
    // world_ is null by now, so AddCollider finds no body in this world and gives each one an
    // object of its own.
    for (Collider* c : mine) AddCollider(c);  // now static
}

// Takes the body out of Bullet and strips its shape, while it stays in bodies_. It also works on a
// body that is not in Bullet, so it can be called more than once.
void PhysicsWorld::TakeOut(Rigidbody* rb) {
    if (rb->inBulletWorld_) {
        WakeTouching(rb->body_.get());
        impl_->world.removeRigidBody(rb->body_.get());
    }
    rb->inBulletWorld_ = false;
    // The empty shape is set before the compound is freed, so the body never points to a destroyed
    // shape. The colliders keep their own shapes; whoever frees those must call this first.
    rb->body_->setCollisionShape(rb->emptyShape_.get());
    rb->compound_.reset();
    rb->shapeColliders_.clear();
}

// Takes the body out at once and leaves the building to ApplyPending. Several requests before the
// next sync therefore cost a single rebuild.
void PhysicsWorld::RequestRebuild(Rigidbody* rb) {
    if (rb->world_ != this || rb->leaving_) return;
    TakeOut(rb);
    // Mass and damping hold at once (an impulse right after a kinematic switch counts); the
    // inertia follows the shape when the body is rebuilt.
    rb->ApplySettings();
    rb->rebuildPending_ = true;
    pending_ = true;
}

std::vector<Collider*> PhysicsWorld::ShapeCollidersOf(Rigidbody* rb) const {
    // The order of the result matters: it is the order in which shapes become compound children,
    // and therefore the meaning of a child index in a hit or contact.
    std::vector<Collider*> colliders;
    for (Collider* c : rb->gameObject()->GetComponents<Collider>())
        if (c->world_ == this && c->body_ == rb && !c->trigger_) colliders.push_back(c);
    return colliders;
}

std::unique_ptr<btCompoundShape> PhysicsWorld::MakeShapes(Rigidbody* rb, Vector3 scale,
                                                          std::vector<std::unique_ptr<btCollisionShape>>& shapes,
                                                          std::vector<Collider*>& colliders) {
    // Fills shapes and colliders side by side, skipping colliders without a shape, and changes
    // nothing on the body, so RescaleBody can compare before it commits. A null result means that
    // no compound is needed: there is no shape at all, or a single one centred on the body.
    for (Collider* c : ShapeCollidersOf(rb)) {
        std::unique_ptr<btCollisionShape> shape = c->MakeShape(bullet::Abs(scale));
        if (!shape) continue;
        shapes.push_back(std::move(shape));
        colliders.push_back(c);
    }
    // One shape at the body's origin is the body's shape itself: a compound around it would only
    // add a second narrow phase to every pair.
    if (colliders.empty() || (colliders.size() == 1 && colliders.front()->Center() == Vector3::Zero())) return nullptr;
    auto compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        // Children are placed in the body's own frame, so only the centre is scaled, with its
        // sign. Centre (1,0,0) under scale (-2,1,1) puts the child at (-2,0,0).
        btTransform local(btQuaternion::getIdentity(), ToBt(Vector3::Scale(colliders[i]->Center(), scale)));
        compound->addChildShape(local, shapes[i].get());
    }
    return compound;
}

// The caller must already have put the shapes into the colliders and have shapeColliders_ in its
// final order, as the case of a single shape is read from there.
void PhysicsWorld::SetBodyShape(Rigidbody* rb, std::unique_ptr<btCompoundShape> compound) {
    btCollisionShape* shape = rb->emptyShape_.get();
    if (compound) shape = compound.get();
    else if (!rb->shapeColliders_.empty()) shape = rb->shapeColliders_.front()->shape_.get();
    // The body is switched to the new shape before the assignment below frees the old compound.
    rb->body_->setCollisionShape(shape);
    rb->compound_ = std::move(compound);
}

void PhysicsWorld::BuildBody(Rigidbody* rb) {
    rb->rebuildPending_ = false;
    btRigidBody* body = rb->body_.get();
    Transform* t = rb->transform();
    Vector3 scale = t->LossyScale();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> children;
    auto compound = MakeShapes(rb, scale, shapes, children);
    // Each collider owns its shape; the compound or the body only points to it. A shape must
    // therefore stay alive for as long as either uses it.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->shape_ = std::move(shapes[i]);
    rb->shapeColliders_ = std::move(children);
    SetBodyShape(rb, std::move(compound));
    // Runs once the shape is set, because the inertia is derived from it, and before the body is
    // added.
    rb->ApplySettings();

    rb->syncedPosition_ = t->Position();
    rb->syncedRotation_ = t->Rotation();
    rb->syncedScale_ = scale;
    btTransform pose = bullet::Pose(rb->syncedPosition_, rb->syncedRotation_);
    body->setWorldTransform(pose);
    // The interpolation pose is set along with the real one, otherwise Bullet would keep the old
    // pose there after a teleport.
    body->setInterpolationWorldTransform(pose);
    // Kinematic bodies also get the default group and the full mask, so the broadphase pairs them
    // with static objects too; PairWanted then sorts out which pairs matter.
    impl_->world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Adding resets gravity and activation for its own notion of the body; put ours back.
    rb->ApplySettings();
    rb->inBulletWorld_ = true;
    // Starting from equal values, the first WriteBack touches the transform only if the step
    // really moved the body.
    rb->writtenPosition_ = rb->syncedPosition_;
    rb->writtenRotation_ = rb->syncedRotation_;
    if (!rb->kinematic_) body->activate(true);
}

// Returns false if a shape cannot take the new scale or if the set of colliders has changed.
// Shapes handled before the refusal are already rescaled, which does no harm because the caller
// then makes new shapes for all of them.
bool PhysicsWorld::RescaleInPlace(Rigidbody* rb, Vector3 scale) {
    if (rb->shapeColliders_.empty() || ShapeCollidersOf(rb) != rb->shapeColliders_) return false;
    for (Collider* c : rb->shapeColliders_)
        if (!c->shape_ || !c->RescaleShape(*c->shape_, bullet::Abs(scale))) return false;
    if (btCompoundShape* compound = rb->compound_.get()) {
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            btTransform local(btQuaternion::getIdentity(), ToBt(Vector3::Scale(rb->shapeColliders_[i]->Center(), scale)));
            // The false puts off the recalculation of the compound's bounds, which is done once
            // after the loop instead of for each child.
            compound->updateChildTransform(i, local, false);
        }
        compound->recalculateLocalAabb();
    }
    return true;
}

void PhysicsWorld::RescaleBody(Rigidbody* rb, Vector3 scale) {
    btRigidBody* body = rb->body_.get();
    // The same shapes at the new scale keep the body's pairs and what Bullet knows of them.
    if (RescaleInPlace(rb, scale)) {
        // The origin did not move, so the scale, the mass settings and the broadphase box are all
        // that must be brought up to date.
        rb->syncedScale_ = scale;
        rb->ApplySettings();
        impl_->world.updateSingleAabb(body);
        if (!rb->kinematic_) body->activate();
        return;
    }
    // Else new shapes: the body keeps its broadphase entry; only its pairs' collision algorithms,
    // which were made for the old shapes, are dropped.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> children;
    auto compound = MakeShapes(rb, scale, shapes, children);
    rb->syncedScale_ = scale;
    if (children.empty() && rb->shapeColliders_.empty()) return;  // nothing to collide with (a flight)
    // A different set of colliders, for instance when one yields no shape any more, changes what
    // the child indices mean, so the body goes through the full rebuild. The fresh shapes are
    // simply dropped here.
    if (children != rb->shapeColliders_) {
        RequestRebuild(rb);
        return;
    }
    impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(), &impl_->dispatcher);
    // Replacing a collider's shape frees the old one, which is why the algorithms made for it are
    // dropped first. The body points to the new shapes only after SetBodyShape, and nothing in
    // between may use its shape.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->shape_ = std::move(shapes[i]);
    SetBodyShape(rb, std::move(compound));
    rb->ApplySettings();
    impl_->world.updateSingleAabb(body);
    if (!rb->kinematic_) body->activate();
}

// Ends like RemoveCollider, but marks the body for rebuilding by hand instead of calling
// RequestRebuild, so ApplySettings is not run on it here.
void PhysicsWorld::DropCollider(Collider* c) {
    ForgetContacts(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    DestroyOwnObject(c);
    if (Rigidbody* rb = c->body_) {
        auto& children = rb->shapeColliders_;
        if (std::find(children.begin(), children.end(), c) != children.end()) {
            // The body's shape is, or holds, this collider's shape: take the body out until it is rebuilt.
            TakeOut(rb);
            rb->rebuildPending_ = true;
            pending_ = true;
        }
    }
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->refreshPending_ = false;
    // By now the body has the empty shape and the own object is gone, so nothing in Bullet points
    // to this shape.
    c->shape_.reset();
}

// Unlike RemoveBody this leaves the colliders in the world and does not call ApplySettings on the
// body. Each collider loses its body and is marked to become a static object.
void PhysicsWorld::DropBody(Rigidbody* rb) {
    TakeOut(rb);
    rb->rebuildPending_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    for (Collider* c : colliders_) {
        if (c->body_ != rb) continue;
        c->body_ = nullptr;
        // A trigger may still have its old kinematic object at this point; ApplyPending destroys
        // that before it creates the static one.
        RequestOwnObject(c);
    }
    rb->world_ = nullptr;
}

void PhysicsWorld::ApplyPending() {
    if (!pending_) return;
    // Cleared before the work, so that a request made while it runs sets it again and is picked up
    // by the next call.
    pending_ = false;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->rebuildPending_) BuildBody(bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c->refreshPending_) continue;
        c->refreshPending_ = false;
        // Does nothing for a collider that has no object, and keeps one that has from being added
        // to Bullet twice.
        DestroyOwnObject(c);
        CreateOwnObject(c);
    }
}

void PhysicsWorld::WakeTouching(const btCollisionObject* object) {
    // Bullet leaves a sleeping heap asleep when something it rests on goes; wake what touches it.
    int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist while the boxes merely overlap; without contact points nothing
        // rests on the object.
        if (m->getNumContacts() == 0) continue;
        // Finds the partner if the object is on either side, or null if the manifold belongs to
        // two others.
        const btCollisionObject* other = m->getBody0() == object ? m->getBody1()
                                         : m->getBody1() == object ? m->getBody0()
                                                                   : nullptr;
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate();
    }
}

// Cuts every component loose from the world without waking neighbours, without events and without
// turning anything static. Later removals see world_ as null and return at once.
void PhysicsWorld::DetachAll() {
    for (Rigidbody* rb : bodies_) {
        if (rb->inBulletWorld_) impl_->world.removeRigidBody(rb->body_.get());
        rb->inBulletWorld_ = false;
        rb->rebuildPending_ = false;
        rb->body_->setCollisionShape(rb->emptyShape_.get());
        rb->compound_.reset();
        rb->shapeColliders_.clear();
        rb->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        // Objects leave Bullet before they and their shapes are destroyed, so the world never
        // holds a dangling pointer.
        if (c->object_) impl_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->refreshPending_ = false;
    }
    bodies_.clear();
    colliders_.clear();
    ownObjects_.clear();
    impl_->contacts.clear();
    pending_ = false;
}

// A forgotten pair produces no Exit. If the same collider comes back and touches again, the pair
// counts as new and gets an Enter.
void PhysicsWorld::ForgetContacts(const Collider* c) {
    auto& contacts = impl_->contacts;
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [c](const Impl::Pair& p) { return p.a == c || p.b == c; }),
                   contacts.end());
}

// ---- transforms -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(false); }

void PhysicsWorld::Sync(bool step) {
    // New objects are built first, at the pose their transforms have now.
    ApplyPending();
    // The stamp is read first: whatever moves during the sync counts for the next one.
    const uint64_t stamp = Transform::LatestChangeStamp();
    const uint64_t layers = GameObject::LayerChangeCount();
    // Layers matter for the step's pairs alone; queries read them as they are.
    const bool layersChanged = step && layers != syncedLayers_;
    // Only a moved transform or a changed layer can leave the world behind its objects, so a sync
    // after an unchanged scene does no work at all.
    if (stamp == syncedStamp_ && !layersChanged) return;
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i], layersChanged);
    for (std::size_t i = 0; i < ownObjects_.size(); ++i) SyncCollider(ownObjects_[i], layersChanged);
    ApplyPending();  // static colliders whose scale changed
    syncedStamp_ = stamp;
    // Only a step uses up a layer change. A sync for a query leaves the old count, so the next
    // step still sees the difference and drops the stale pairs.
    if (step) syncedLayers_ = layers;
}

void PhysicsWorld::SyncBody(Rigidbody* rb, bool layersChanged) {
    // A body waiting for its rebuild takes its pose from the transform then, so there is nothing
    // to copy.
    if (!rb->inBulletWorld_) return;
    btRigidBody* body = rb->body_.get();
    GameObject* go = rb->gameObject();
    if (layersChanged) {
        int layer = go->Layer();
        if (layer != rb->syncedLayer_) {
            rb->syncedLayer_ = layer;
            // Drops the pairs' algorithms together with their contact points, so that contacts
            // made under the old layer are not solved any further.
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                            &impl_->dispatcher);
            body->activate();
        }
    }
    Transform* t = go->transform();
    if (!t->ChangedSince(syncedStamp_)) return;
    // Moved by the last step's write-back alone, so the pose is Bullet's own: a query after a step
    // that moved the heap passes over it without reading every pose back.
    Transform* parent = t->Parent();
    // If the parent moved as well, its move carries the body along, so the pose has to be read
    // even though the body's own stamp is the one WriteBack left.
    if (t->ChangeStamp() == rb->writtenStamp_ && !(parent && parent->ChangedSince(syncedStamp_))) return;
    Vector3 scale = t->LossyScale();
    if (scale != rb->syncedScale_) RescaleBody(rb, scale);
    // Checked again because RescaleBody may have asked for a rebuild and taken the body out; the
    // ApplyPending at the end of Sync then sets the pose.
    if (!rb->inBulletWorld_) return;
    Vector3 p = t->Position();
    Quaternion q = t->Rotation();
    // The stamp also changes when only the scale did or when the same pose was set again; then the
    // body is neither teleported nor woken.
    if (p == rb->syncedPosition_ && q == rb->syncedRotation_) return;
    btTransform pose = bullet::Pose(p, q);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    impl_->world.updateSingleAabb(body);
    body->activate();
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = q;
    // The new pose counts as written too. If the next step leaves the body here, WriteBack finds
    // no difference and does not touch the transform.
    rb->writtenPosition_ = p;
    rb->writtenRotation_ = q;
}

void PhysicsWorld::SyncCollider(Collider* c, bool layersChanged) {
    if (!c->object_) return;
    GameObject* go = c->gameObject();
    if (layersChanged) {
        int layer = go->Layer();
        if (layer != c->syncedLayer_) {
            c->syncedLayer_ = layer;
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c->object_->getBroadphaseHandle(),
                                                                            &impl_->dispatcher);
        }
    }
    Transform* t = go->transform();
    if (!t->ChangedSince(syncedStamp_)) return;
    Vector3 scale = t->LossyScale();
    if (scale != c->syncedScale_) {
        RefreshCollider(c);
        return;
    }
    Vector3 p = t->Position();
    Quaternion q = t->Rotation();
    // Compares the transform's pose, not the object's: the object also carries the scaled centre,
    // so the two differ for a collider that is off centre.
    if (p == c->syncedPosition_ && q == c->syncedRotation_) return;
    // What rested on a static shape that moves away must not hang in the air.
    if (!c->body_) WakeTouching(c->object_.get());
    c->object_->setWorldTransform(ColliderPose(*c, p, q, scale));
    impl_->world.updateSingleAabb(c->object_.get());
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
}

void PhysicsWorld::OnFixedUpdate(float step) {
    // A step of zero or less neither syncs nor sends events.
    if (step <= 0) return;
    Sync(true);
    // Bodies stamped with this number below have a valid pre-step record for this step; an older
    // number means that the body was not moving when the step began.
    ++stepCount_;
    // Bullet's own list of moving bodies: sleeping ones are passed over without touching the
    // components behind them.
    btAlignedObjectArray<btRigidBody*>& moving = impl_->world.MovingBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody* body = moving[i];
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        auto* rb = static_cast<Rigidbody*>(body->getUserPointer());
        // Taken before the step because solving the contacts changes the velocity, while listeners
        // are told how the two sides met. The position is the starting point for
        // LimitDepenetration.
        rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
        rb->preStepPosition_ = FromBt(body->getWorldTransform().getOrigin());
        rb->preStepCount_ = stepCount_;
    }
    // With zero substeps Bullet runs exactly one step of the given length, with no time carried
    // over and no interpolated poses. The transform read back afterwards is the simulated one.
    impl_->world.stepSimulation(step, 0, step);
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody* body = moving[i];
        // Bodies the step has woken are handled here although the first loop skipped them; bodies
        // it has put to sleep are not.
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        auto* rb = static_cast<Rigidbody*>(body->getUserPointer());
        // The limit corrects the Bullet pose, so it has to run before that pose is written to the
        // transform.
        LimitDepenetration(rb, step);
        WriteBack(rb);
    }
    // Runs after the loop, so listeners find all transforms already at their new poses and may
    // change the world without disturbing a walk over Bullet's list.
    DispatchContacts();
}

void PhysicsWorld::LimitDepenetration(Rigidbody* rb, float step) {
    // An infinite limit switches the correction off.
    if (!std::isfinite(rb->maxDepenetrationVelocity_)) return;
    btRigidBody* body = rb->body_.get();
    // A body that slept until the step woke it starts from where it lay.
    Vector3 before = rb->preStepCount_ == stepCount_ ? rb->preStepPosition_ : rb->writtenPosition_;
    // Whatever moved the body beyond its own velocity came from pushing it out of an overlap.
    Vector3 byVelocity = before + rb->Velocity() * step;
    // Worked example with a limit of 1 and a step of 0.02: from x = 0 at velocity 2 the body
    // should reach 0.04. If it is at 0.14, the push is 0.1, more than the allowed 0.02, so it is
    // put at 0.06.
    Vector3 push = FromBt(body->getWorldTransform().getOrigin()) - byVelocity;
    float limit = rb->maxDepenetrationVelocity_ * step;
    if (push.Magnitude() <= limit) return;
    btTransform pose = body->getWorldTransform();
    pose.setOrigin(ToBt(byVelocity + push.Normalized() * limit));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::WriteBack(Rigidbody* rb) {
    const btTransform& pose = rb->body_->getWorldTransform();
    Vector3 position = FromBt(pose.getOrigin());
    Quaternion rotation = FromBt(pose.getRotation());
    // A body that the step did not move leaves its transform (and its change stamp) alone.
    if (position == rb->writtenPosition_ && rotation == rb->writtenRotation_) return;
    // Written values are kept as Bullet gives them, synced ones as the transform returns them.
    // Going through a parent can round a pose, so each is compared only with its own kind.
    rb->writtenPosition_ = position;
    rb->writtenRotation_ = rotation;
    Transform* t = rb->transform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    // What the transform reads back is the reference for spotting a script's move later.
    rb->syncedPosition_ = t->Position();
    rb->syncedRotation_ = t->Rotation();
    // Read after both setters, so it covers the whole write. SyncBody compares against it to
    // recognise that nobody else has moved the transform since.
    rb->writtenStamp_ = t->ChangeStamp();
}

// ---- contacts ---------------------------------------------------------------------------------

void PhysicsWorld::DispatchContacts() {
    // The objects that carry a listener; pairs without one on either side are not followed.
    std::vector<const GameObject*> listening;
    for (CollisionListener* listener : CollisionListener::All())
        if (auto* comp = dynamic_cast<Component*>(listener); comp && comp->gameObject())
            listening.push_back(comp->gameObject());
    if (listening.empty()) {
        // Nobody is left to be told, so the pairs are dropped. If a listener appears later, pairs
        // already touching count as new and get an Enter.
        impl_->contacts.clear();
        return;
    }
    std::sort(listening.begin(), listening.end());
    auto listens = [&](const btCollisionObject* object) {
        // An object without an owner gives null, which is never in the list.
        return std::binary_search(listening.begin(), listening.end(), GameObjectOf(OwnerOf(object)));
    };

    std::vector<Impl::Pair> current;
    int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A manifold without points is just a pair of overlapping boxes. One listening side is
        // enough, since the event goes to both and deliver returns early for a side without
        // listeners.
        if (m->getNumContacts() == 0 || (!listens(o0) && !listens(o1))) continue;
        bool awake = o0->isActive() || o1->isActive();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderAt(o0, pt.m_index0);
            // Looked up for each point, because one manifold can hold points on different children
            // of a compound body.
            Collider* c1 = ColliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->trigger_ || c1->trigger_;
            // A gap of 0.005 still counts as touching between solid colliders, but not for a
            // trigger.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            PairKey key = KeyOf(c0, c1);
            // Only the last record is checked, so the same pair can be entered more than once when
            // points of different children alternate; the merge after the sort joins those.
            if (current.empty() || current.back().key != key) {
                bool firstIsA = c0->InstanceId() < c1->InstanceId();
                current.push_back({key, firstIsA ? c0 : c1, firstIsA ? c1 : c0, trigger, awake, {}});
            }
            Impl::Pair& pair = current.back();
            // The record itself stays, without points: if a resting pair were left out, it would
            // look as though it had parted and would get an Exit.
            if (trigger || !awake) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // Body 0's collider is c0, so the normal already points towards a when a is c0;
            // otherwise it is turned round.
            if (pair.a != c0) normal = -normal;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            pair.points.push_back({point, normal, static_cast<float>(pt.getDistance())});
        }
    }
    // One record per pair: several manifolds (or compound children) may touch the same two colliders.
    std::sort(current.begin(), current.end(), [](const Impl::Pair& x, const Impl::Pair& y) { return x.key < y.key; });
    // Merges in place: r reads, w is the next free slot. For keys A, A, B the second A is added to
    // slot 0, B moves to slot 1 and w ends at 2.
    std::size_t w = 0;
    for (std::size_t r = 0; r < current.size(); ++r) {
        if (w > 0 && current[w - 1].key == current[r].key) {
            Impl::Pair& into = current[w - 1];
            into.awake = into.awake || current[r].awake;
            into.points.insert(into.points.end(), current[r].points.begin(), current[r].points.end());
        } else {
            // The test avoids moving a record onto itself while nothing has been merged yet.
            if (w != r) current[w] = std::move(current[r]);
            ++w;
        }
    }
    current.resize(w);

    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        // Weak references, because a listener called for an earlier event may destroy a collider
        // named in a later one.
        WeakRef<Collider> a, b;
        bool trigger;
        std::vector<ContactPoint> points;
    };
    std::vector<Event> events;
    const auto& previous = impl_->contacts;
    std::size_t pi = 0;
    // Walks the old and the new list together, both sorted by key. With {1,2} and {1,3} before,
    // and {1,3} and {2,4} now, it gives Exit for {1,2}, Stay for {1,3} if awake, and Enter for
    // {2,4}.
    for (Impl::Pair& pair : current) {
        while (pi < previous.size() && previous[pi].key < pair.key) {
            const Impl::Pair& gone = previous[pi++];
            events.push_back({Phase::Exit, gone.a, gone.b, gone.trigger, {}});
        }
        bool known = pi < previous.size() && previous[pi].key == pair.key;
        if (known) ++pi;
        // A new pair gets its Enter whether awake or not; only Stay depends on that.
        if (!known) events.push_back({Phase::Enter, pair.a, pair.b, pair.trigger, std::move(pair.points)});
        else if (pair.awake) events.push_back({Phase::Stay, pair.a, pair.b, pair.trigger, std::move(pair.points)});
        // The next step compares keys alone, so the stored record needs no points.
        pair.points.clear();
    }
    for (; pi < previous.size(); ++pi) {
        const Impl::Pair& gone = previous[pi];
        events.push_back({Phase::Exit, gone.a, gone.b, gone.trigger, {}});
    }
    // Stored before any listener runs: a collider removed by a listener is then struck from the
    // new list by ForgetContacts, and previous is not read again.
    impl_->contacts = std::move(current);
    if (events.empty()) return;

    auto velocityOf = [this](Collider* c) {
        Rigidbody* rb = c->AttachedRigidbody();
        // Only bodies that moved into the step were measured; the rest were resting.
        return rb && rb->preStepCount_ == stepCount_ ? rb->preStepVelocity_ : Vector3::Zero();
    };
    // Calls the hooks on one side's object. The contact points are taken by value, and their
    // normals must already point towards that side.
    auto deliver = [&](Phase phase, const WeakRef<Collider>& selfRef, const WeakRef<Collider>& otherRef, bool trigger,
                       std::vector<ContactPoint> points) {
        Collider* self = selfRef.Get();
        Collider* other = otherRef.Get();
        GameObject* go = self ? self->gameObject() : nullptr;
        if (!go || !other) return;
        // Gathered before the first call, as weak references, because a hook may add or remove
        // components while this runs.
        std::vector<WeakRef<Component>> listeners;
        for (auto& comp : go->Components())
            if (dynamic_cast<CollisionListener*>(comp.get())) listeners.emplace_back(comp.get());
        if (listeners.empty()) return;
        Collision collision;
        // Trigger hooks receive just the other collider, so the record stays empty for them.
        if (!trigger) {
            collision.collider = other;
            collision.rigidbody = other->AttachedRigidbody();
            collision.gameObject = other->gameObject();
            // Both velocities date from before the step. If the other side moved at (3,0,0) and
            // this one was at rest, the value is (3,0,0).
            collision.relativeVelocity = velocityOf(other) - velocityOf(self);
            collision.contacts = std::move(points);
        }
        static constexpr const char* kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
        static constexpr const char* kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
        // The phase is used as an index, so Enter, Stay and Exit must stand in the same order in
        // the enumeration and in both name tables.
        const char* hook = (trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(phase)];
        for (auto& ref : listeners) {
            Component* comp = ref.Get();
            // An earlier listener may have destroyed either side or taken it out of the world.
            if (!comp || !otherRef.IsAlive() || !other->IsInWorld() || !selfRef.IsAlive()) return;
            auto* listener = dynamic_cast<CollisionListener*>(comp);
            std::string what = std::string(hook) + " of " + typeid(*comp).name() + " on '" + go->Name() + "'";
            GuardedCall(what, [&] {
                switch (phase) {
                    case Phase::Enter: trigger ? listener->OnTriggerEnter(other) : listener->OnCollisionEnter(collision); break;
                    case Phase::Stay: trigger ? listener->OnTriggerStay(other) : listener->OnCollisionStay(collision); break;
                    case Phase::Exit: trigger ? listener->OnTriggerExit(other) : listener->OnCollisionExit(collision); break;
                }
            });
        }
    };
    auto inWorld = [](const WeakRef<Collider>& c) { return c.IsAlive() && c->IsInWorld(); };

    for (Event& e : events) {
        // An earlier event's listener may have removed either collider; the pair is then passed
        // over, Exit included.
        if (!inWorld(e.a) || !inWorld(e.b)) continue;
        // The stored normals point towards a, so b gets a copy with each one reversed. It is made
        // before the originals are moved into the first call.
        std::vector<ContactPoint> towardsB = e.points;
        for (ContactPoint& p : towardsB) p.normal = -p.normal;
        deliver(e.phase, e.a, e.b, e.trigger, std::move(e.points));
        // Checked again because a's listeners have just run and may have taken out either side.
        if (!inWorld(e.a) || !inWorld(e.b)) continue;
        deliver(e.phase, e.b, e.a, e.trigger, std::move(towardsB));
    }
}

// ---- queries ----------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    // Reached for UseGlobal, which leaves the choice to the world's own setting.
    return queriesHitTriggers_;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    // The default distance is infinite, but the end point must be finite: infinity becomes 10000,
    // while 50 stays 50.
    float reach = std::min(maxDistance, kQueryReach);
    Vector3 dir = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused as well. The zero test
    // catches a ray without a direction.
    if (!(reach > 0) || dir.SqrMagnitude() == 0) return false;
    // Brings in whatever scripts moved, added or rescaled since the last step, so the query sees
    // the scene as it is now.
    Sync(false);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);
    RayCollector collector(mask, HitsTriggers(triggers), false);
    impl_->world.rayTest(from, to, collector);
    if (collector.entries.empty()) return false;
    const auto& e = collector.entries.front();
    Collider* c = ColliderAt(e.object, e.child);
    if (!c) return false;
    // Point and distance come from the same fraction: 0.25 of a reach of 40 is a hit 10 units
    // along the ray. On the earlier returns hit keeps what the caller had in it.
    hit = MakeHit(c, FromBt(from.lerp(to, e.fraction)), e.normal, e.fraction * reach);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    float reach = std::min(maxDistance, kQueryReach);
    Vector3 dir = ray.direction.Normalized();
    if (!(reach > 0) || dir.SqrMagnitude() == 0) return hits;
    Sync(false);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);
    RayCollector collector(mask, HitsTriggers(triggers), true);
    impl_->world.rayTest(from, to, collector);
    for (const auto& e : collector.entries)
        if (Collider* c = ColliderAt(e.object, e.child))
            hits.push_back(MakeHit(c, FromBt(from.lerp(to, e.fraction)), e.normal, e.fraction * reach));
    // Hits arrive in the order in which Bullet visits the objects, so they are sorted nearest
    // first; equal distances keep their order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers) {
    float reach = std::min(maxDistance, kQueryReach);
    Vector3 dir = ray.direction.Normalized();
    // A radius of zero, below zero or NaN is refused here too.
    if (!(reach > 0) || !(radius > 0) || dir.SqrMagnitude() == 0) return false;
    Sync(false);
    btSphereShape sphere(radius);
    btTransform from = bullet::Pose(ray.origin, Quaternion::Identity());
    btTransform to = bullet::Pose(ray.origin + dir * reach, Quaternion::Identity());
    SweepCollector collector(mask, HitsTriggers(triggers));
    impl_->world.convexSweepTest(&sphere, from, to, collector);
    if (!collector.object) return false;
    Collider* c = ColliderAt(collector.object, collector.child);
    if (!c) return false;
    // The point is where the sphere touches the collider, whereas the distance is the travel of
    // its centre, so the point generally lies off the ray.
    hit = MakeHit(c, FromBt(collector.point), collector.normal, collector.fraction * reach);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    Sync(false);
    btSphereShape sphere(radius);
    // The probe is never added to the world and lives only for this call. It has no owner tag,
    // which is why the collector recognises it by its address.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(bullet::Pose(center, Quaternion::Identity()));
    OverlapCollector collector(&probe, ToBt(center), mask, HitsTriggers(triggers));
    impl_->world.contactTest(&probe, collector);
    std::vector<std::pair<float, Collider*>> sorted;
    for (auto& [c, d] : collector.nearest) sorted.emplace_back(d, c);
    // The map is ordered by address, which can differ from run to run. Breaking ties by instance
    // id makes the order of equally distant colliders depend on their ids instead.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->InstanceId() < y.second->InstanceId();
    });
    for (auto& entry : sorted) out.push_back(entry.second);
    return out;
}

}  // namespace engine

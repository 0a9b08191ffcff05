/*
 * Exercises rigidbodies, colliders, spatial queries and contact callbacks of the physics engine by
 * building small scenes and checking transforms, velocities and recorded events. The fixture owns
 * an application object that advances time in 0.02 s frames, and its helpers assemble boxes, a
 * floor whose top is at y = 0, and bodies. A test places objects, steps the app, then reads poses
 * back from transforms or probes the world with rays, sphere casts and overlaps. Collision and
 * trigger callbacks land in a recorder component, so tests can compare whole event sequences
 * instead of single flags. Expected distances follow from the geometry of the scene, so changing a
 * size or position means recomputing the numbers beside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// Both layers differ from the default 0 that Box assigns, so a mask or an ignored pair can single
// out objects without touching the rest of a scene.
constexpr int kLayerA = 8;
constexpr int kLayerB = 9;

// Logs the callbacks its object receives. Enter and exit events share one list of
// "Kind:otherObject" strings, so a test can compare the exact order and also notice an extra
// event. Stay callbacks repeat while contact lasts, so they are only counted.
class Recorder : public Behaviour, public CollisionListener {
public:
    std::vector<std::string> events;  // enters and exits, in order
    int stays = 0;
    // Copies of the collisions, kept so that contacts and velocities can be examined after the
    // callback has returned.
    std::vector<Collision> enters;
    // Optional hook, run at the end of OnCollisionEnter. It may destroy the other collider, which
    // is why the name is read and the event logged before it is called.
    std::function<void(const Collision&)> onEnter;

    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->Name());
        enters.push_back(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->Name()); }
    void OnTriggerEnter(Collider* other) override { events.push_back("TriggerEnter:" + other->gameObject()->Name()); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* other) override { events.push_back("TriggerExit:" + other->gameObject()->Name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Position and layer are set before the collider is added, so the collider starts out with
    // both in place. The default size is a unit cube, whose faces lie 0.5 from its centre; most
    // expected distances below rest on that half extent.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(), int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // One unit thick and centred at y = -0.5, which puts the top surface at y = 0. A unit box at
    // rest on it therefore has its centre at y = 0.5.
    GameObject* Floor() { return Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
    Rigidbody* Body(GameObject* go, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        return rb;
    }
    // Reads the hit only when the query succeeded. A miss becomes "none", so one string comparison
    // covers both outcomes even when the same RaycastHit is reused between queries.
    static std::string HitName(bool hit, const RaycastHit& h) { return hit ? h.gameObject->Name() : "none"; }

    testkit::TestApp app{0.02f};  // one fixed step per frame
};

// Follows one box through falling, landing, sleeping and being launched again. The turn about the
// vertical axis lets the test see that landing does not disturb the rotation.
TEST_F(PhysicsTest, DroppedBoxComesToRestOnTheFloorAndSleeps) {
    GameObject* floor = Floor();
    GameObject* box = Box("box", {0, 3, 0});
    box->transform()->SetEulerAngles({0, 30, 0});
    Rigidbody* rb = Body(box);
    auto* recorder = box->AddComponent<Recorder>();

    app.StepSeconds(0.5);
    EXPECT_LT(box->transform()->Position().y, 3.0f) << "gravity pulls the box down";
    // Half a second is short enough that the box is still in motion, so a sleeping body here would
    // mean it stopped being simulated too early.
    EXPECT_FALSE(rb->IsSleeping());

    app.StepSeconds(5.0);
    Vector3 p = box->transform()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(Quaternion::Angle(box->transform()->Rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 1.0f);

    // One single entry is required: a bounce that broke contact, or a loss of contact on falling
    // asleep, would add an exit and a second enter.
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"CollisionEnter:floor"}));
    const Collision& hit = recorder->enters.front();
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
    // The floor has a collider but no Rigidbody, so the collision reports a null body for it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-3f) << "normal points from the floor to the box";
    // The relative velocity is that of the other object as seen from the receiver. The floor
    // stands still and the box moves down, so y is positive.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "the floor rushes up at the falling box";
    EXPECT_GT(recorder->stays, 0);

    rb->WakeUp();
    // VelocityChange sets the box moving up at 6 units per second whatever its mass. In 0.1 s that
    // lifts it well past the 0.1 needed to reach y = 0.6 from rest, and ends the contact.
    rb->AddForce({0, 6, 0}, ForceMode::VelocityChange);
    app.StepSeconds(0.1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(box->transform()->Position().y, 0.6f);
    EXPECT_EQ(recorder->events.back(), "CollisionExit:floor");
}

// With mass 2 and a 0.02 s step, an impulse of 4 gives 4 / 2 = 2, and a velocity change of 4 gives
// 4. A force of 200 gives 200 / 2 * 0.02 = 2, and an acceleration of 100 gives 100 * 0.02 = 2,
// with mass ignored.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        Vector3 amount;
        float expectedSpeed;  // after one 0.02 s step, mass 2
    };
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {ForceMode::Force, {200, 0, 0}, 2.0f},
        {ForceMode::Acceleration, {100, 0, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = Box("body", {0, 0, 0});
        // Gravity is off and nothing else is in the scene, so the force under test is the only
        // thing that can change the velocity.
        Rigidbody* rb = Body(go, false);
        rb->SetMass(2);
        app.Step();
        rb->AddForce(c.amount, c.mode);
        app.Step();
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(go->transform()->Position().x, c.expectedSpeed * 0.02f, 1e-4f) << "the pose is written back";
        // These 50 steps come on top of the one that applied the force, so the body has travelled
        // for 51 * 0.02 = 1.02 s. The distance matches only if the force acted for a single step
        // and the speed then stayed constant.
        app.Step(50);
        EXPECT_NEAR(go->transform()->Position().x, c.expectedSpeed * 1.02f, 1e-3f);
        GameObject::DestroyImmediate(go);
    }
}

// Pushes and spins the body on all the frozen axes as well as the free ones. Only the motion along
// z and the spin about y may survive.
TEST_F(PhysicsTest, TorqueSpinsAndConstraintsFreezeAxes) {
    GameObject* go = Box("body", {0, 5, 0});
    Rigidbody* rb = Body(go);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    // Without this, drag would slow the spin during the second of simulation and the exact value
    // of 2 below would not hold.
    rb->SetAngularDrag(0);
    rb->AddTorque({3, 2, 3}, ForceMode::VelocityChange);
    rb->AddForce({0, 10, 1}, ForceMode::VelocityChange);
    app.StepSeconds(1.0);
    EXPECT_NEAR(go->transform()->Position().y, 5.0f, 1e-4f) << "neither gravity nor the push moves a frozen axis";
    EXPECT_NEAR(go->transform()->Position().z, 1.0f, 0.03f);
    EXPECT_NEAR(rb->AngularVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(rb->AngularVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->AngularVelocity().z, 0.0f, 1e-4f);
}

// Three unit boxes stand in line along z with front faces at 4.5, 9.5 and 14.5. Each case varies
// the mask, the nearest collider's enabled state or the reach, and runs both a ray and a sphere
// cast, which must agree on the object found.
TEST_F(PhysicsTest, RaycastAndSphereCastHitNearestUnderMaskSkippingDisabledColliders) {
    Box("near", {0, 0, 5}, Vector3::One(), kLayerA);
    Box("middle", {0, 0, 10}, Vector3::One(), kLayerB);
    Box("far", {0, 0, 15}, Vector3::One(), kLayerA);
    auto* nearCollider = GameObject::Find("near")->GetComponent<Collider>();

    struct Case {
        LayerMask mask;
        bool nearEnabled;
        // A limit of 9.0 falls just short of the middle box at 9.5. The sphere cast would need
        // about 9.24, so it misses too.
        float maxDistance;
        std::string expected;
        float rayDistance;
    };
    const Case cases[] = {
        {LayerMask::Everything(), true, Physics::Infinity, "near", 4.5f},
        {LayerMask::FromLayers({kLayerB}), true, Physics::Infinity, "middle", 9.5f},
        {LayerMask::FromLayers({kLayerA}), false, Physics::Infinity, "far", 14.5f},
        {LayerMask::Everything(), false, Physics::Infinity, "middle", 9.5f},
        {LayerMask::Everything(), false, 9.0f, "none", 0},
        {LayerMask::FromLayers({0}), true, Physics::Infinity, "none", 0},
        // A layer number used as a mask would be bits 0 and 3: nothing there.
        {LayerMask{static_cast<uint32_t>(kLayerA)}, true, Physics::Infinity, "none", 0},
    };
    // The sphere's path passes beside the boxes, so only its radius makes it touch them.
    const float radius = 0.4f, offset = 0.8f;
    // The sphere's centre runs 0.3 outside the boxes' side faces at x = 0.5, so it first meets a
    // front edge rather than a face. By Pythagoras the centre is then sqrt(0.16 - 0.09), about
    // 0.265, short of the face; for the near box the cast distance is about 4.235.
    const float sphereShortfall = std::sqrt(radius * radius - (offset - 0.5f) * (offset - 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " mask " + std::to_string(c.mask.value));
        nearCollider->SetEnabled(c.nearEnabled);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward()), hit, c.maxDistance, c.mask);
        ASSERT_EQ(HitName(found, hit), c.expected);
        if (found) {
            EXPECT_NEAR(hit.distance, c.rayDistance, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.rayDistance, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
        }
        // A plain ray at x = 0.8 passes the boxes, which end at x = 0.5. This shows that the
        // sphere cast hit that follows comes from the radius alone.
        EXPECT_FALSE(Physics::Raycast(Ray({offset, 0, 0}, Vector3::Forward()), hit, c.maxDistance, c.mask));
        found = Physics::SphereCast(Ray({offset, 0, 0}, Vector3::Forward()), radius, hit, c.maxDistance, c.mask);
        ASSERT_EQ(HitName(found, hit), c.expected);
        if (found) {
            EXPECT_NEAR(hit.distance, c.rayDistance - sphereShortfall, 0.01f);
        }
    }

    // The near box has to be enabled here, or the cast starting at its centre would skip it for
    // the wrong reason.
    nearCollider->SetEnabled(true);
    RaycastHit inside;
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 5}, Vector3::Forward()), radius, inside));
    EXPECT_EQ(inside.gameObject->Name(), "middle") << "a box the sphere starts in is not reported";
    // Cast distance is the travel of the sphere's centre: from z = 5 to the face at 9.5, less the
    // radius, gives 4.1.
    EXPECT_NEAR(inside.distance, 9.5f - 5.0f - radius, 0.01f);

    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward())))
        names.push_back(h.gameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "far"}));
    // The mask removes the middle box and the 12.0 limit removes the far one at 14.5, leaving just
    // the near box.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward()), 12.0f, LayerMask::FromLayers({kLayerA})).size(), 1u);

    GameObject::Find("middle")->SetLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward())).size(), 2u) << "the default mask skips Ignore Raycast";
}

// The distance to a collider's surface decides whether it touches the sphere. From the origin, b
// starts at 0.7, the zone at 1.0, a at 2.5 and far at 9.5, so radius 3 finds three of them in that
// order and radius 0.5 finds none.
TEST_F(PhysicsTest, OverlapSphereListsTouchingCollidersNearestFirst) {
    Box("a", {3, 0, 0});
    Box("b", {1.2f, 0, 0}, Vector3::One(), kLayerA);
    Box("far", {10, 0, 0});
    GameObject* zone = Box("zone", {-1.5f, 0, 0});
    zone->GetComponent<Collider>()->SetTrigger(true);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->Name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"b", "zone", "a"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask::Everything(), QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask::FromLayers({0}))),
              (std::vector<std::string>{"zone", "a"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
}

// The ball crosses a zone spanning x = -1 to 1 at 4 units per second. With radius 0.25 it touches
// while its centre is between -1.25 and 1.25, from about 0.69 s to 1.31 s, so the checks at 0.5,
// 1.0 and 2.0 s fall before, during and after the overlap.
TEST_F(PhysicsTest, TriggerReportsEnterAndExitToBothSides) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({-4, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    // Only the ball has a body; the zone is a static trigger, yet both recorders must receive the
    // events. Gravity is off to keep the path straight.
    Rigidbody* rb = Body(ball, false);
    auto* ballLog = ball->AddComponent<Recorder>();
    rb->SetVelocity({4, 0, 0});

    app.StepSeconds(0.5);
    EXPECT_TRUE(zoneLog->events.empty()) << "not there yet";
    app.StepSeconds(0.5);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter:ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"TriggerEnter:zone"}));
    EXPECT_NEAR(rb->Velocity().x, 4.0f, 1e-4f) << "a trigger does not block";
    app.StepSeconds(1.0);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
    // The overlap lasts about 0.62 s, or some 31 steps, so this low bound leaves plenty of room
    // for timing at the edges.
    EXPECT_GT(zoneLog->stays, 5);

    RaycastHit hit;
    // By now the ball is at about x = 4, so the zone is the only collider under this ray and each
    // result depends on trigger handling alone.
    Ray ray({0, 5, 0}, Vector3::Down());
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore));
    // The global switch decides only for queries that do not say how to treat triggers. An
    // explicit Collide still finds the zone while the switch is off.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::DefaultRaycastLayers(), QueryTriggerInteraction::Collide));
}

// The ghost and the solid box fall on the same floor, but only the ghost's layer is paired with
// the floor's as ignored. The two start 3 units apart so that they cannot touch each other.
TEST_F(PhysicsTest, LayerMatrixLetsIgnoredLayersPassThrough) {
    GameObject* floor = Floor();
    floor->SetLayer(kLayerA);
    Physics::IgnoreLayerCollision(kLayerA, kLayerB);
    // Asked with the layers swapped, because an ignored pair has to hold in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kLayerB, kLayerA));
    GameObject* ghost = Box("ghost", {0, 1, 0}, Vector3::One(), kLayerB);
    GameObject* solid = Box("solid", {3, 1, 0}, Vector3::One(), kLayerA);
    Body(ghost);
    Body(solid);
    app.StepSeconds(1.5);
    EXPECT_LT(ghost->transform()->Position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->Position().y, 0.5f, 0.02f);

    // Switching the pair off while touching releases the resting box too.
    Physics::IgnoreLayerCollision(kLayerA, kLayerA);
    // The box may have gone to sleep on the floor, and a sleeping body would not start to fall by
    // itself.
    solid->GetComponent<Rigidbody>()->WakeUp();
    app.StepSeconds(1.0);
    EXPECT_LT(solid->transform()->Position().y, -1.0f);
}

// Covers both directions: a step writes the body's pose to the transform, and a later change to
// the transform, or to a parent's, reaches the physics world in time for the next query or step.
TEST_F(PhysicsTest, TransformsAndBodiesStayInSyncBothWays) {
    GameObject* body = Box("body", {0, 0, 0});
    Rigidbody* rb = Body(body, false);
    rb->SetVelocity({1, 0, 0});
    app.Step();
    body->transform()->SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 5}, Vector3::Down()), hit)) << "a query sees the teleport at once";
    EXPECT_EQ(hit.rigidbody, rb);
    app.Step();
    // The teleport put x back to 0 and the body still moves at 1 unit per second, so one 0.02 s
    // step brings it to exactly 0.02.
    EXPECT_NEAR(body->transform()->Position().x, 0.02f, 1e-4f) << "the velocity survives a teleport";
    EXPECT_NEAR(body->transform()->Position().z, 5.0f, 1e-4f);

    // A body under a parent: after a step has written its pose back, moving the parent moves it.
    GameObject* holder = GameObject::Create("holder");
    GameObject* child = Box("child", {0, 0, -5});
    child->transform()->SetParent(holder->transform());
    Body(child, false)->SetVelocity({0, 0, 1});
    app.Step();
    // The step has taken the child to z = -4.98. Moving the parent by -3 puts it at -7.98, and the
    // ray at z = -8 hits it only if the query picks up the parent's move without another step.
    holder->transform()->SetPosition({0, 0, -3});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, -8}, Vector3::Down()), hit)) << "a query sees the parent's move";
    EXPECT_EQ(hit.gameObject, child);

    // A static collider follows its transform, its parent's and its scale, rotation included.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* wall = GameObject::Create("wall", parent->transform());
    wall->AddComponent<BoxCollider>();
    wall->transform()->SetLocalPosition({0, 0, 20});
    struct Case {
        std::function<void()> change;
        float distance;  // from z = 0 along +z
    };
    // Changes accumulate, so the order of the cases matters. The centre starts at z = 20, then 22;
    // a wall scale of 3 gives a half depth of 1.5 and 20.5. Doubling the parent puts the centre at
    // 2 + 40 = 42 with half depth 3, hence 39. With scales reset and a 45 degree turn, a vertical
    // edge faces the ray, sqrt(0.5) in front of 22.
    const Case cases[] = {
        {[] {}, 19.5f},
        {[&] { parent->transform()->SetPosition({10, 0, 2}); }, 21.5f},
        {[&] { wall->transform()->SetLocalScale({1, 1, 3}); }, 20.5f},
        {[&] { parent->transform()->SetLocalScale({1, 1, 2}); }, 39.0f},
        {[&] { parent->transform()->SetLocalScale(Vector3::One()); wall->transform()->SetLocalScale(Vector3::One());
               wall->transform()->SetLocalEulerAngles({0, 45, 0}); }, 22.0f - std::sqrt(0.5f)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        cases[i].change();
        ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, Vector3::Forward()), hit, 100.0f, LayerMask::Everything()));
        EXPECT_EQ(hit.gameObject, wall);
        EXPECT_NEAR(hit.distance, cases[i].distance, 1e-3f);
    }
}

// Each distance is 10 minus the height of the scaled top. The shifted box doubled in y has its
// centre at 2 and its top at 3, giving 7. The sphere takes its largest scale factor, so {2, 1, 1}
// makes its radius 1 and gives 9.
TEST_F(PhysicsTest, ShapesAnswerCastsAtTheirSurfaceUnderScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;
        Vector3 scale;
        float distance;  // ray from y = 10 straight down onto the origin
    };
    const std::vector<Vector3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                       {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    const Case cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({1, 2, 1}); }, {1, 1, 1}, 9.0f},
        {"box centre", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetCenter({0, 1, 0}); }, {1, 2, 1}, 7.0f},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>(); }, {2, 1, 1}, 9.0f},
        {"capsule", [](GameObject* g) { g->AddComponent<CapsuleCollider>(); }, {1, 1, 1}, 9.0f},
        {"capsule x", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->SetDirection(CapsuleDirection::X); },
         {1, 1, 1}, 9.5f},
        {"hull", [&](GameObject* g) { g->AddComponent<MeshCollider>()->SetVertices(cube); }, {1, 3, 1}, 8.5f - 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        // The scale is set before the collider exists, so this checks that a new collider takes
        // over the scale already on its transform.
        go->transform()->SetLocalScale(c.scale);
        c.build(go);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::Down()), hit));
        EXPECT_EQ(hit.gameObject, go);
        EXPECT_NEAR(hit.distance, c.distance, 0.005f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        // All shapes stand at the origin, so the previous one has to leave at once or the next ray
        // could hit it instead.
        GameObject::DestroyImmediate(go);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, Vector3::Down()), hit)) << "destroyed colliders leave the world";
}

// A body resting on the floor grows and shrinks with its transform's scale: it stands on the floor
// at its new size and casts meet its new top, for each kind of shape, alone or off its origin.
TEST_F(PhysicsTest, RestingBodiesTakeANewScaleAndStayOnTheFloor) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;
        float top;  // of the unscaled shape above the body's origin, and below the origin its bottom
    };
    const std::vector<Vector3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                       {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    const Case cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 0.5f},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>(); }, 0.5f},
        {"capsule x", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->SetDirection(CapsuleDirection::X); }, 0.5f},
        {"hull", [&](GameObject* g) { g->AddComponent<MeshCollider>()->SetVertices(cube); }, 0.51f},
        {"box and sphere", [](GameObject* g) {
             g->AddComponent<BoxCollider>();
             // The sphere lies wholly inside the box, so the box alone sets the top at 0.5 while
             // the body still carries two shapes.
             g->AddComponent<SphereCollider>()->SetRadius(0.25f);
         }, 0.5f},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition({0, c.top, 0});
        c.build(go);
        Rigidbody* rb = Body(go);
        // Strong damping keeps the round shapes from rolling, since x is checked to within 0.02
        // after each change of scale.
        rb->SetAngularDrag(5.0f);
        // The same body goes through all three scales. Growing to 1.6 sinks the box 0.3 into the
        // floor and it has to be pushed out to y = 0.8; shrinking to 0.8 leaves it hanging 0.4
        // above the floor and it has to drop to y = 0.4.
        for (float scale : {1.0f, 1.6f, 0.8f}) {
            SCOPED_TRACE(scale);
            go->transform()->SetLocalScale(Vector3::One() * scale);
            app.StepSeconds(1.5);
            const float y = go->transform()->Position().y;
            EXPECT_NEAR(y, c.top * scale, 0.05f) << "stands on the floor at its size";
            EXPECT_NEAR(go->transform()->Position().x, 0.0f, 0.02f);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::Down()), hit));
            EXPECT_EQ(hit.gameObject, go);
            // Uses the measured height rather than the ideal one, so the looser resting tolerance
            // does not blur the check on the shape's size. For the box at scale 1.6 it is 10 - 0.8
            // - 0.8 = 8.4.
            EXPECT_NEAR(hit.distance, 10.0f - y - c.top * scale, 0.01f) << "casts meet its top at its size";
        }
        GameObject::DestroyImmediate(go);
    }
}

// Takes one object with two colliders through static, dynamic, static again and kinematic, then
// clones it. Rays show at each stage which body, if any, owns the colliders.
TEST_F(PhysicsTest, RigidbodyAdoptsAndReleasesTheColliders) {
    GameObject* go = Box("crate", {0, 2, 0});
    auto* extra = go->AddComponent<SphereCollider>();
    // Shifted 2 along x, the sphere lies clear of the box, which ends at x = 0.5. A ray at x = 2
    // can therefore strike only the sphere.
    extra->SetCenter({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({2, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);

    Rigidbody* rb = Body(go);
    EXPECT_EQ(rb->Colliders().size(), 2u);
    ASSERT_TRUE(Physics::Raycast(Ray({2, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.collider, extra) << "a hit on a body names the collider it struck";
    EXPECT_EQ(hit.rigidbody, rb);
    app.StepSeconds(0.5);
    EXPECT_LT(go->transform()->Position().y, 1.0f);

    Object::Destroy(rb);
    // Destroy takes effect during the step, so the height is read only afterwards; an earlier
    // reading could miss a last bit of falling.
    app.Step();
    float y = go->transform()->Position().y;
    app.StepSeconds(0.5);
    // Exact equality is intended: with no body left, nothing should write to the transform. The
    // same holds for the kinematic body below.
    EXPECT_EQ(go->transform()->Position().y, y) << "without the body the colliders are static";
    ASSERT_TRUE(Physics::Raycast(Ray({2, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);

    auto* kinematic = go->AddComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    app.StepSeconds(0.5);
    EXPECT_EQ(go->transform()->Position().y, y) << "a kinematic body does not fall";
    go->transform()->SetPosition({0, 7, 0});
    app.Step();
    EXPECT_EQ(go->transform()->Position().y, 7.0f);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::Down()), hit));
    // The box's centre is at 7 and its top at 7.5, so a ray from 10 travels 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // A clone gets colliders and a body of its own, settings copied.
    kinematic->SetMass(3);
    GameObject* clone = GameObject::Instantiate(*go);
    // The clone begins with the original's pose, so it is moved away to let each ray find one of
    // the two without doubt.
    clone->transform()->SetPosition({20, 7, 0});
    auto* cloneBody = clone->GetComponent<Rigidbody>();
    ASSERT_NE(cloneBody, nullptr);
    EXPECT_TRUE(cloneBody->IsKinematic());
    EXPECT_EQ(cloneBody->Mass(), 3.0f);
    EXPECT_EQ(cloneBody->Colliders().size(), 2u);
    ASSERT_TRUE(Physics::Raycast(Ray({20, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.rigidbody, cloneBody);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::Down()), hit));
    EXPECT_EQ(hit.rigidbody, kinematic) << "the original stays where it was";
}

// Removes colliders while they are touching something, from inside a callback and from outside,
// and uses the world's object count to see that none is left behind.
TEST_F(PhysicsTest, DisablingOrDestroyingCollidersMidContactIsSafe) {
    PhysicsWorld* world = PhysicsWorld::Get();
    GameObject* floor = Floor();
    GameObject* a = Box("a", {0, 0.5f, 0});
    GameObject* b = Box("b", {3, 0.5f, 0});
    Body(a);
    Body(b);
    auto* logA = a->AddComponent<Recorder>();
    // A callback that destroys its partner's collider on the spot must not upset the dispatch.
    logA->onEnter = [](const Collision& c) { GameObject::DestroyImmediate(c.collider); };
    // Both boxes start exactly on the floor's surface, so the first step already produces the
    // contact and runs the callback.
    app.Step();
    EXPECT_EQ(logA->events, (std::vector<std::string>{"CollisionEnter:floor"}));
    EXPECT_EQ(floor->GetComponent<Collider>(), nullptr);
    app.StepSeconds(0.5);
    EXPECT_LT(a->transform()->Position().y, -0.5f) << "the floor is gone";

    // Taken after the floor's collider is gone, so the later differences come from the two boxes
    // alone, each body with its collider counting as one object.
    int before = world->ObjectCount();
    b->SetActive(false);
    EXPECT_EQ(world->ObjectCount(), before - 1);
    b->SetActive(true);
    EXPECT_EQ(world->ObjectCount(), before);
    Object::Destroy(a);
    Object::Destroy(b);
    // The step carries out the two deferred destroys; the count drops by two only after it.
    app.Step();
    EXPECT_EQ(world->ObjectCount(), before - 2);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({3, 10, 0}, Vector3::Down()), hit));
}

TEST_F(PhysicsTest, ASleepingStackWakesWhenWhatItRestsOnGoes) {
    // A box asleep on another asleep on a floor; the lower one leaves in each way there is, and the
    // upper one must fall rather than hang in the air.
    struct Case {
        const char* how;
        std::function<void(GameObject* lower, GameObject* floor)> remove;
        float restsAt;  // the upper box's height afterwards
    };
    const Case cases[] = {
        {"destroyed", [](GameObject* lower, GameObject*) { Object::Destroy(lower); }, 0.5f},
        {"switched off", [](GameObject* lower, GameObject*) { lower->SetActive(false); }, 0.5f},
        {"collider off", [](GameObject* lower, GameObject*) { lower->GetComponent<Collider>()->SetEnabled(false); }, 0.5f},
        {"kinematic, moved away",
         [](GameObject* lower, GameObject*) {
             lower->GetComponent<Rigidbody>()->SetKinematic(true);
             lower->transform()->SetPosition({5, 0.5f, 0});
         },
         0.5f},
        {"static floor lowered", [](GameObject*, GameObject* floor) { floor->transform()->SetPosition({0, -2.5f, 0}); },
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* floor = Floor();
        GameObject* lower = Box("lower", {0, 0.5f, 0});
        GameObject* upper = Box("upper", {0, 1.5f, 0});
        // Some cases destroy the lower box and others only disable or move it. The weak reference
        // tells them apart at cleanup, where the raw pointer might already be dangling.
        WeakRef<GameObject> lowerRef(lower);
        Body(lower);
        Rigidbody* top = Body(upper);
        app.StepSeconds(2.0);
        // The case proves nothing unless the upper box is really asleep before its support goes,
        // so a failure here stops the test.
        ASSERT_TRUE(top->IsSleeping());
        c.remove(lower, floor);
        // One step is enough for a deferred destroy to happen and for the wake to reach the upper
        // box. Checking right after it separates waking from the later fall.
        app.Step();
        EXPECT_FALSE(top->IsSleeping());
        app.StepSeconds(2.0);
        EXPECT_NEAR(upper->transform()->Position().y, c.restsAt, 0.05f);
        Object::DestroyImmediate(floor);
        Object::DestroyImmediate(upper);
        if (GameObject* left = lowerRef.Get()) Object::DestroyImmediate(left);
    }
}

// Two unit boxes with centres 0.6 apart overlap by 0.4. The test compares how far a single step
// drives them apart with and without a speed limit.
TEST_F(PhysicsTest, MaxDepenetrationVelocityLimitsHowFastOverlapsSeparate) {
    auto separationAfterOneStep = [&](float limit) {
        GameObject* left = Box("left", {-0.3f, 0, 0});
        GameObject* right = Box("right", {0.3f, 0, 0});
        Rigidbody* l = Body(left, false);
        Rigidbody* r = Body(right, false);
        l->SetMaxDepenetrationVelocity(limit);
        r->SetMaxDepenetrationVelocity(limit);
        app.Step();
        float gap = right->transform()->Position().x - left->transform()->Position().x;
        GameObject::DestroyImmediate(left);
        GameObject::DestroyImmediate(right);
        // Subtracting the starting distance of 0.6 leaves only the separation gained in the step.
        return gap - 0.6f;
    };
    float unlimited = separationAfterOneStep(Physics::Infinity);
    float limited = separationAfterOneStep(1.0f);
    // The unlimited gain must exceed 0.05, which lies above the limited bound of about 0.04, so
    // the two results cannot overlap.
    EXPECT_GT(unlimited, 0.05f);
    // Each box may move at most 1.0 * 0.02 = 0.02 in the step, and they move in opposite
    // directions, so the gap can grow by 0.04 plus rounding.
    EXPECT_LE(limited, 2 * 1.0f * 0.02f + 1e-4f);
    EXPECT_GT(limited, 0.0f);
}

}  // namespace

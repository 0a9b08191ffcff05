// Physics costs per frame: the engine's step against bare Bullet stepping the same bodies with the
// same settings (a snapshot of the engine's own Bullet objects, shapes shared), in one process, on
// a heap of 99 item-like bodies both awake and asleep; 300 boxes resting on a floor; and 1,000
// raycasts against them.
//
//   build-bench/bench/physics/bench_physics
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Five runs of a benchmark whose figure is a goal's: their mean, median, spread, lowest and highest.
double Lowest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }
void FiveRuns(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Lowest)->ComputeStatistics("max", Highest);
}

// The calling thread's CPU time in seconds: on a shared machine the wall clock also counts the
// time other programs hold the core, which would land on whichever world happened to be running.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kColumns = 20;
constexpr int kRows = 15;  // 300 bodies
constexpr float kSpacing = 1.5f;
constexpr float kStep = 0.02f;

// An application and the bodies it simulates.
struct Heap {
    int Sleeping() const {
        int n = 0;
        for (Rigidbody* rb : bodies) n += rb->IsSleeping() ? 1 : 0;
        return n;
    }
    std::unique_ptr<Application> app = std::make_unique<Application>();
    std::vector<Rigidbody*> bodies;
};

// A floor and a grid of boxes that have settled and gone to sleep.
struct RestingHeap : Heap {
    RestingHeap() {
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                GameObject* box = GameObject::Create("box");
                box->transform()->SetPosition({c * kSpacing, 0.5f, r * kSpacing});
                box->AddComponent<BoxCollider>();
                bodies.push_back(box->AddComponent<Rigidbody>());
            }
        for (int i = 0; i < 200; ++i) app->Step(kStep);
    }
};

void BM_StepRestingBodies(benchmark::State& state) {
    RestingHeap heap;
    for (auto _ : state) heap.app->Step(kStep);
    state.counters["bodies"] = kRows * kColumns;
    state.counters["sleeping"] = heap.Sleeping();
    state.SetLabel("goal <= 100 us: a sleeping board costs next to nothing");
}
BENCHMARK(BM_StepRestingBodies)->Unit(benchmark::kMicrosecond);

void BM_ThousandRaycasts(benchmark::State& state) {
    RestingHeap heap;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Straight down onto the grid; every third ray falls between boxes onto the floor.
            float x = (i % kColumns) * kSpacing + (i % 3 == 0 ? 0.75f : 0.0f);
            float z = ((i / kColumns) % kRows) * kSpacing;
            RaycastHit hit;
            hits += Physics::Raycast(Ray({x, 10, z}, Vector3::Down()), hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["raycasts"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel("goal <= 5 ms: a picker's three casts stay well under 50 us");
}
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMillisecond);

// ---- the engine against bare Bullet ----------------------------------------------------------

// A board like a level's: a floor slab inside four walls, and 99 bodies of the items' kinds
// (boxes, spheres, capsules, convex hulls of cylinders and cones; 0.5 to 1 across; light and
// strongly damped) dropped in three layers and left to settle and sleep.
struct ItemHeap : Heap {
    // The layout's random turns and sizes come from `seed`; `settleSteps` steps run before the
    // heap is handed over.
    explicit ItemHeap(unsigned seed = 17, int settleSteps = 300) {
        auto wall = [](Vector3 position, Vector3 size) {
            GameObject* go = GameObject::Create("wall");
            go->transform()->SetPosition(position);
            go->AddComponent<BoxCollider>()->SetSize(size);
        };
        wall({0, -5, 0}, {27, 10, 28.4f});
        wall({0, 25, 9.2f}, {7, 50, 10});
        wall({0, 25, -9.2f}, {7, 50, 10});
        wall({-8.5f, 25, 0}, {10, 50, 8.4f});
        wall({8.5f, 25, 0}, {10, 50, 8.4f});
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> size(0.5f, 1.0f), turn(0, 360);
        for (int i = 0; i < 99; ++i) {
            const int layer = i / 35, cell = i % 35;
            GameObject* go = GameObject::Create("item");
            go->transform()->SetPosition({(cell % 7) - 3.0f, 1.1f + 1.2f * static_cast<float>(2 - layer),
                                          static_cast<float>(cell / 7) * 1.4f - 2.8f});
            go->transform()->SetEulerAngles({turn(random), turn(random), turn(random)});
            const float s = size(random);
            switch (i % 4) {
                case 0: go->AddComponent<BoxCollider>()->SetSize({s, s * 0.8f, s * 0.9f}); break;
                case 1: go->AddComponent<SphereCollider>()->SetRadius(s / 2); break;
                case 2: {
                    auto* capsule = go->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(s / 4);
                    capsule->SetHeight(s);
                    break;
                }
                default: {
                    std::vector<Vector3> hull;  // a cylinder or, with no top ring, a cone
                    for (int k = 0; k < 8; ++k) {
                        const float a = static_cast<float>(k) * 0.785398f;
                        hull.push_back({std::cos(a) * s / 2, -s / 2, std::sin(a) * s / 2});
                        hull.push_back(i % 8 == 3 ? Vector3{0, s / 2, 0} : Vector3{std::cos(a) * s / 2, s / 2, std::sin(a) * s / 2});
                    }
                    go->AddComponent<MeshCollider>()->SetVertices(hull);
                }
            }
            Rigidbody* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(0.1f);
            rb->SetDrag(0.1f);
            rb->SetAngularDrag(5.0f);
            rb->SetMaxDepenetrationVelocity(1.1f);
            bodies.push_back(rb);
        }
        for (int i = 0; i < settleSteps; ++i) app->Step(kStep);
    }
};

// A plain Bullet world holding copies of the engine world's objects: the same shapes, poses,
// velocities, mass properties, damping, friction, sleep state and filters.
struct BareWorld {
    explicit BareWorld(const btDiscreteDynamicsWorld& from)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(from.getGravity());
        world.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* source = objects[i];
            auto* shape = const_cast<btCollisionShape*>(source->getCollisionShape());
            const btBroadphaseProxy* proxy = source->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
            const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
            if (const btRigidBody* body = btRigidBody::upcast(source)) {
                const btScalar inverseMass = body->getInvMass();
                const btVector3 inverse = body->getInvInertiaDiagLocal();
                auto invert = [](btScalar v) { return v > 0 ? 1 / v : btScalar(0); };
                btRigidBody::btRigidBodyConstructionInfo info(invert(inverseMass), nullptr, shape,
                                                              {invert(inverse.x()), invert(inverse.y()), invert(inverse.z())});
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setCollisionFlags(body->getCollisionFlags());
                copy->setWorldTransform(body->getWorldTransform());
                copy->setInterpolationWorldTransform(body->getWorldTransform());
                // Bullet turns the inertia into world axes only when it moves a body itself: a copy
                // left with the axes of its constructor turns differently in its first step, and the
                // two heaps part from there.
                copy->updateInertiaTensor();
                copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
                copy->setFriction(body->getFriction());
                copy->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
                copy->setLinearFactor(body->getLinearFactor());
                copy->setAngularFactor(body->getAngularFactor());
                copy->setFlags(body->getFlags());
                world.addRigidBody(copy.get(), group, mask);
                copy->setGravity(body->getGravity());
                copy->setLinearVelocity(body->getLinearVelocity());
                copy->setAngularVelocity(body->getAngularVelocity());
                bodies.push_back(copy.get());
                sources_.push_back(body);
                objects_.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
                copy->setCollisionFlags(source->getCollisionFlags());
                copy->setWorldTransform(source->getWorldTransform());
                copy->setFriction(source->getFriction());
                copy->forceActivationState(source->getActivationState());
                world.addCollisionObject(copy.get(), group, mask);
                objects_.push_back(std::move(copy));
            }
        }
    }

    // The contact manifolds too: the engine's world keeps those of resting pairs, so the copy finds
    // them once with everything awake, then takes over the sleep state.
    void CopyContacts() {
        for (btRigidBody* body : bodies) body->activate(true);
        world.performDiscreteCollisionDetection();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->forceActivationState(sources_[i]->getActivationState());
            bodies[i]->setDeactivationTime(sources_[i]->getDeactivationTime());
        }
    }
    ~BareWorld() {
        for (auto& object : objects_) world.removeCollisionObject(object.get());
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<btRigidBody*> bodies;

private:
    std::vector<const btRigidBody*> sources_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Arg 0: every body kept awake (woken before each step in both worlds); arg 1: the heap asleep.
void BM_EngineStepVsBareBullet(benchmark::State& state) {
    const bool asleep = state.range(0) != 0;
    ItemHeap heap;
    PhysicsWorld* engineWorld = PhysicsWorld::Find();
    if (asleep && heap.Sleeping() != static_cast<int>(heap.bodies.size())) {
        state.SkipWithError("the heap did not fall asleep");
        return;
    }
    BareWorld bare(engineWorld->BulletWorld());
    bare.CopyContacts();
    double engineSeconds = 0, bareSeconds = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        if (!asleep) {
            for (Rigidbody* rb : heap.bodies) rb->WakeUp();
            for (btRigidBody* body : bare.bodies) body->activate(true);
        }
        // Alternating which goes first keeps caches from favouring either.
        for (int k = 0; k < 2; ++k) {
            const double start = CpuSeconds();
            if (engineFirst == (k == 0)) engineWorld->OnFixedUpdate(kStep);
            else bare.world.stepSimulation(kStep, 0, kStep);
            const double seconds = CpuSeconds() - start;
            (engineFirst == (k == 0) ? engineSeconds : bareSeconds) += seconds;
        }
        engineFirst = !engineFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["asleep"] = heap.Sleeping();
    state.SetLabel("goal: ratio <= 1.15");
}
BENCHMARK(BM_EngineStepVsBareBullet)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Apply(FiveRuns);

// A whole run from the drop: the heap of 99 items an iteration, each from its own seed, handed to
// bare Bullet once it is in the world and before its first step, then 400 steps in each world
// (alternating which goes first). Where the items' depenetration limit does not act, both step
// alike to the last bit until, some tens of steps in, rounding parts them; from there each heap
// settles its own way, so which world sleeps first varies from seed to seed. The ratio is of the
// two worlds' whole times, so a world that keeps its heap awake longer pays for it; the steps
// until every body sleeps are counted in both.
void BM_EngineRunVsBareBullet(benchmark::State& state) {
    constexpr int kSteps = 400;
    double engineSeconds = 0, bareSeconds = 0;
    std::vector<double> engineAsleep, bareAsleep;
    int engineLater = 0;
    unsigned seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ItemHeap heap(++seed, 0);
        PhysicsWorld* engineWorld = PhysicsWorld::Find();
        engineWorld->SyncTransforms();  // in Bullet, not yet stepped
        BareWorld bare(engineWorld->BulletWorld());
        bare.CopyContacts();
        auto allAsleep = [](const std::vector<btRigidBody*>& bodies) {
            return std::all_of(bodies.begin(), bodies.end(),
                               [](const btRigidBody* b) { return b->getActivationState() == ISLAND_SLEEPING; });
        };
        int engineAt = kSteps, bareAt = kSteps;
        auto runEngine = [&] {
            const double start = CpuSeconds();
            for (int i = 0; i < kSteps; ++i) {
                engineWorld->OnFixedUpdate(kStep);
                if (engineAt == kSteps && heap.Sleeping() == static_cast<int>(heap.bodies.size())) engineAt = i + 1;
            }
            engineSeconds += CpuSeconds() - start;
        };
        auto runBare = [&] {
            const double start = CpuSeconds();
            for (int i = 0; i < kSteps; ++i) {
                bare.world.stepSimulation(kStep, 0, kStep);
                if (bareAt == kSteps && allAsleep(bare.bodies)) bareAt = i + 1;
            }
            bareSeconds += CpuSeconds() - start;
        };
        state.ResumeTiming();
        if (seed % 2 == 0) {
            runEngine();
            runBare();
        } else {
            runBare();
            runEngine();
        }
        state.PauseTiming();
        engineAsleep.push_back(engineAt);
        bareAsleep.push_back(bareAt);
        engineLater += engineAt > bareAt ? 1 : 0;
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["engine_ms"] = engineSeconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["bare_ms"] = bareSeconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["engine_asleep_step_median"] = median(engineAsleep);
    state.counters["bare_asleep_step_median"] = median(bareAsleep);
    state.counters["seeds_engine_asleep_later"] = engineLater;
    state.SetLabel("goal: ratio <= 1.15");
}
BENCHMARK(BM_EngineRunVsBareBullet)->Unit(benchmark::kMillisecond)->Iterations(7)->Apply(FiveRuns);

}  // namespace

// Physics costs per frame: 300 bodies resting on a floor, and 1,000 raycasts against them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 15;  // 300 bodies
constexpr float kSpacing = 1.5f;
constexpr float kStep = 0.02f;

// An application with a floor and a grid of boxes that have settled and gone to sleep.
struct RestingHeap {
    RestingHeap() : app(std::make_unique<Application>()) {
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
    int Sleeping() const {
        int n = 0;
        for (Rigidbody* rb : bodies) n += rb->IsSleeping() ? 1 : 0;
        return n;
    }
    std::unique_ptr<Application> app;
    std::vector<Rigidbody*> bodies;
};

void BM_StepRestingBodies(benchmark::State& state) {
    RestingHeap heap;
    for (auto _ : state) heap.app->Step(kStep);
    state.counters["bodies"] = kRows * kColumns;
    state.counters["sleeping"] = heap.Sleeping();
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
}
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMillisecond);

}  // namespace

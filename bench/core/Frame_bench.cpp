// One frame of the engine loop with many live objects, each with an Update hook.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform()->SetLocalEulerAngles({0, angle, 0});
    }
};

void BM_FrameWithActiveObjects(benchmark::State& state) {
    engine::Application app;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveObjects)->Arg(1000);

}  // namespace

// One frame of the engine loop with many running tweens: plain float tweens, transform moves,
// and sequences. Every tween loops forever so each frame updates all of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Items per second in the report are tween updates, one per tween and frame.
void BM_FloatTweens(benchmark::State& state) {
    Application app;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    // Each tween holds references to its own element, so the vector gets its full size before this
    // loop and must not grow or shrink while the tweens run.
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            ->SetLoops(-1, LoopType::Yoyo)
            ->SetEase(Ease::InOutSine);
    // One frame runs untimed, so work that tweens do only on their first update stays out of the
    // measurement.
    app.Step(1.0f / 60.0f);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweens)->Arg(2000);

void BM_TransformMoves(benchmark::State& state) {
    Application app;
    for (int i = 0; i < state.range(0); ++i) {
        Transform* t = GameObject::Create("o")->transform();
        // At 0.5 s a leg, a move turns round about every 30 frames.
        Tweens::LocalMove(t, Vector3(1, 2, 3), 0.5f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::OutBack);
    }
    app.Step(1.0f / 60.0f);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformMoves)->Arg(2000);

// Sequences of four tweens and a callback each: `range` tweens in all.
void BM_Sequences(benchmark::State& state) {
    Application app;
    int calls = 0;
    // With an argument of 2000 this builds 500 sequences of four tweens, so the item count below
    // still means tweens, not sequences.
    for (int i = 0; i < state.range(0) / 4; ++i) {
        Transform* t = GameObject::Create("o")->transform();
        auto seq = Tweens::CreateSequence();
        // The X move and the scale share the first 0.3 s, then come the callback, the Y move and
        // the rotation, which makes a pass of 0.9 s or about 54 frames.
        seq->Append(Tweens::LocalMoveX(t, 1, 0.3f))
            ->Join(Tweens::Scale(t, Vector3(2, 2, 2), 0.3f))
            ->AppendCallback([&calls] { ++calls; })
            ->Append(Tweens::LocalMoveY(t, 1, 0.3f))
            ->Append(Tweens::LocalRotate(t, Vector3(0, 90, 0), 0.3f))
            ->SetLoops(-1, LoopType::Restart);
    }
    app.Step(1.0f / 60.0f);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sequences)->Arg(2000);

}  // namespace

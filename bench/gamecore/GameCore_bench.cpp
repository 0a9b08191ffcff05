// Costs of the per-frame core: one bus dispatch to many handlers, one dispatcher walk.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "game/core/IUpdatable.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventSystem.h"

namespace {

struct Listener {
    int hits = 0;
    // Only argument 0 is added: with the {1, 2} sent below, a dispatch raises hits by 1 for each
    // listener it reaches.
    void OnEvent(const engine::Args& args) { hits += args.GetInt(0); }
};

void BM_DispatchTo100Handlers(benchmark::State& state) {
    std::vector<Listener> listeners(100);
    // The handlers are built on the elements' addresses, so the vector is sized once up front;
    // growing it after this loop could move the listeners and leave those pointers dangling.
    for (Listener& l : listeners)
        game::ZEventSystem::Regist(game::ZEventType::OnAddProp, &l, game::ZeventHandler(&l, &Listener::OnEvent));
    const engine::Args args{1, 2};
    for (auto _ : state) game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, args);
    benchmark::DoNotOptimize(listeners[99].hits);
    game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, nullptr);
    game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, args);
    // Items are handler calls, not dispatches: 1,000 iterations count as 100,000, so the reported
    // rate is per handler.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DispatchTo100Handlers);

struct Ticking : game::IUpdatable {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

void BM_DispatcherWalkOf500Entries(benchmark::State& state) {
    // Declared before the entries, so it is destroyed after them.
    engine::Application app;
    std::vector<Ticking> entries(500);
    for (Ticking& e : entries) game::UpdateDispatcher::Register(&e, game::UpdateDispatcher::DefaultPriority);
    game::UpdateDispatcher* dispatcher = game::UpdateDispatcher::GetInstance();
    dispatcher->Update();  // the entries join after this first walk
    for (auto _ : state) dispatcher->Update();
    benchmark::DoNotOptimize(entries[499].frames);
    // One item is one entry visited in a walk, so 1,000 timed walks count as 500,000; the untimed
    // first walk is left out.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_DispatcherWalkOf500Entries);

}  // namespace

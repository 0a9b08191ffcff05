// A touch on a settled board of 300 shipped items: the hold on an item (the casts and the
// highlight pass, which touches only the items outlined before and now) on the bare board and
// inside the booted game (where the picker first asks whether the touch is over the UI), and a
// touch that misses every item and so runs all three casts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/match/BenchGame.h"
#include "bench/match/BenchLevels.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kItems = 300;
constexpr int kMaxSettleFrames = 1500;

struct Board {
    std::unique_ptr<engine::Application> app;
    engine::Camera* camera = nullptr;
    std::vector<game::MatchEntity*> items;
};

bool MakeBoard(Board& board, benchmark::State& state) {
    game::ResetSingletonsForTests();
    board.app = std::make_unique<engine::Application>();
    board.app->AddSystem<engine::AssetManager>(board.app->MainThread());
    game::GameRandom::Seed(5);
    board.camera = engine::GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
    const game::LevelData level = benchlevels::RepeatedLevel(kItems);
    if (level.Items.empty()) {
        state.SkipWithError("no shipped levels in the assets folder");
        return false;
    }
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.EnterGameScene(true);
    std::vector<game::LevelEntityInfo> goals;
    mgr.CreateLevelEntities(&level, 0, 0, goals);
    for (int frame = 0; frame < kMaxSettleFrames && !mgr.IsBoardSettled(); ++frame) board.app->Step(kFrame);
    for (int frame = 0; frame < static_cast<int>(2 / kFrame); ++frame) board.app->Step(kFrame);  // asleep
    board.items = mgr.BoardEntities();
    state.counters["items"] = static_cast<double>(board.items.size());
    return true;
}

void TearDown(Board& board) {
    game::MatchMgr::GetInstance().ExitGameScene();
    board.app->Step(kFrame);
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
}

// The screen point of the first item the picker finds at its own centre.
engine::Vector2 ItemPoint(engine::Camera* camera, const std::vector<game::MatchEntity*>& items) {
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    for (game::MatchEntity* item : items) {
        const engine::Vector3 p = camera->WorldToScreenPoint(item->transform()->Position());
        if (picker.FindEntityAt({p.x, p.y}) == item) return {p.x, p.y};
    }
    return {};
}

void BM_HoldOnItem(benchmark::State& state) {
    Board board;
    if (!MakeBoard(board, state)) return;
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    const engine::Vector2 point = ItemPoint(board.camera, board.items);
    picker.HighlightAt(point);
    for (auto _ : state) picker.HighlightAt(point);
    state.SetLabel("goal <= 50 us");
    TearDown(board);
}
BENCHMARK(BM_HoldOnItem)->Unit(benchmark::kMicrosecond);

// Starts a level in the booted game and puts a board of `kItems` shipped items in its place; false,
// with the benchmark skipped, when either cannot be had.
bool StartBoardOfItems(bench::BootedGame& game, benchmark::State& state) {
    if (!game.StartLevel(2)) {
        state.SkipWithError("the level never started");
        return false;
    }
    const game::LevelData level = benchlevels::RepeatedLevel(kItems);
    if (level.Items.empty()) {
        state.SkipWithError("no shipped levels in the assets folder");
        return false;
    }
    game.ReplaceBoard(level);
    return true;
}

// What the picker does for a held finger in each frame of the game: the UI test, then the hold.
void BM_HoldOnItemInGame(benchmark::State& state) {
    bench::BootedGame game(kFrame);
    if (!StartBoardOfItems(game, state)) return;
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    game::MatchHost& host = game::MatchHost::GetInstance();
    const std::vector<game::MatchEntity*> items = mgr.BoardEntities();
    const engine::Vector2 point = ItemPoint(mgr.Board().GetCamera(), items);
    picker.HighlightAt(point);
    bool overUI = false;
    for (auto _ : state) {
        overUI = host.IsPointerOverUI(point);
        if (!overUI) picker.HighlightAt(point);
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["over_ui"] = overUI ? 1 : 0;
    state.SetLabel("goal <= 50 us");
}
BENCHMARK(BM_HoldOnItemInGame)->Unit(benchmark::kMicrosecond);

// Screen points over distinct items, each found by the picker at the item's own centre.
std::vector<engine::Vector2> ItemPoints(engine::Camera* camera, const std::vector<game::MatchEntity*>& items, int wanted) {
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    std::vector<engine::Vector2> points;
    for (game::MatchEntity* item : items) {
        if (static_cast<int>(points.size()) >= wanted) break;
        const engine::Vector3 p = camera->WorldToScreenPoint(item->transform()->Position());
        if (picker.FindEntityAt({p.x, p.y}) == item) points.push_back({p.x, p.y});
    }
    return points;
}

// A new touch in each frame of the game, on another item than the last: the UI test and the
// highlight of the new item, after a frame in which the last touch's highlight grew its item and
// the one before it shrank back. Each touch is timed on its own, in the main thread's CPU time.
void BM_NewTouchInGame(benchmark::State& state) {
    bench::BootedGame game(kFrame);
    if (!StartBoardOfItems(game, state)) return;
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    game::MatchHost& host = game::MatchHost::GetInstance();
    const std::vector<game::MatchEntity*> items = mgr.BoardEntities();
    const std::vector<engine::Vector2> points = ItemPoints(mgr.Board().GetCamera(), items, 16);
    if (points.size() < 2) {
        state.SkipWithError("fewer than two items can be touched");
        return;
    }
    std::vector<double> us;
    std::size_t next = 0;
    for (auto _ : state) {
        game.Step();
        const engine::Vector2 point = points[next++ % points.size()];
        const double start = bench::ThreadCpuSeconds();
        if (!host.IsPointerOverUI(point)) picker.HighlightAt(point);
        const double seconds = bench::ThreadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["p50_us"] = bench::Percentile(us, 0.5);
    state.counters["p95_us"] = bench::Percentile(us, 0.95);
    state.SetLabel("goal: p95_us <= 100");
}
BENCHMARK(BM_NewTouchInGame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400)->Apply(bench::FiveRuns);

void BM_TouchMissesEveryItem(benchmark::State& state) {
    Board board;
    if (!MakeBoard(board, state)) return;
    game::EntityPicker& picker = game::EntityPicker::GetInstance();
    // The screen's bottom-left corner lies over the tray, below the heap.
    const engine::Vector2 point{1, 1};
    if (picker.FindEntityAt(point)) state.SkipWithError("the corner point hits an item");
    for (auto _ : state) benchmark::DoNotOptimize(picker.FindEntityAt(point));
    state.SetLabel("goal <= 50 us");
    TearDown(board);
}
BENCHMARK(BM_TouchMissesEveryItem)->Unit(benchmark::kMicrosecond);

}  // namespace

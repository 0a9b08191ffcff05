// Costs of the mission pursuit on the level's hot paths: the burst of credits a won level sends
// (with the notices the victory window and the home tab then post), the stake queries of the loss
// windows, and the first query's load of the stored event against the later ones.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "game/data/LocalStore.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/views/level/LevelLossStakes.h"

namespace {

using K = game::MissionTaskKind;

// A store with a running event, its data saved; the manager in its slot.
class RunningEvent {
public:
    RunningEvent() : data_(std::filesystem::temp_directory_path() / "trayfall_bench_mission_pursuit") {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        game::LocalStore::Init(engine::DataFolder(data_));
        game::MissionPursuitMgr::Install(std::make_unique<game::MissionPursuitMgr>());
        game::MissionPursuitMgr::GetInstance().TryStart();  // the two windows tile the week: one is due
        game::MissionPursuitMgr::GetInstance().Tick();
    }
    ~RunningEvent() {
        game::MissionPursuitMgr::Install(nullptr);
        game::LocalStore::Close();
        std::filesystem::remove_all(data_);
    }

private:
    engine::Application app_;
    std::filesystem::path data_;
};

void BM_WonLevelCreditBurst(benchmark::State& state) {
    RunningEvent event;
    game::MissionPursuitMgr& mgr = game::MissionPursuitMgr::GetInstance();
    for (auto _ : state) {
        for (K kind : {K::CollectCup, K::CollectTeamBattle, K::CollectTeamTreasure}) mgr.AddTaskProgress(kind, 3, false);
        for (K kind : {K::WinStreakStep, K::Win, K::WinSuperHard, K::WinFirst, K::WinStreak}) mgr.AddTaskProgress(kind, 1, false);
        for (K kind : {K::Win, K::WinHard, K::WinSuperHard, K::WinFirst, K::WinStreak, K::CollectTeamBattle, K::CollectCup,
                       K::CollectTeamTreasure, K::WinStreakStep})
            mgr.PostPendingNotices(kind);
    }
    benchmark::DoNotOptimize(mgr.GetTaskCount(K::Win));
}
BENCHMARK(BM_WonLevelCreditBurst);

// What the time-up, tray-full and quit windows ask to show the win streak at stake.
void BM_LossWindowStakeQueries(benchmark::State& state) {
    RunningEvent event;
    game::MissionPursuitMgr::GetInstance().AddTaskProgress(K::WinStreak, 2, false);
    game::LevelLossStakes& stakes = game::LevelLossStakes::GetInstance();
    for (auto _ : state) {
        int target = 0;
        if (stakes.IsMissionPursuitActive() && stakes.GetMissionTaskCount(K::WinStreak) > 0)
            for (int stage = 0; stage < stakes.GetMissionStageCount() && target == 0; ++stage) {
                if (stakes.IsMissionStageComplete(stage)) continue;
                for (const game::MissionStageTask& task : stakes.GetMissionStageTasks(stage))
                    if (task.Type == K::WinStreak && !task.Claimed) target = task.Count;
            }
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_LossWindowStakeQueries);

// A restarted manager parses the stored event on its first query only.
void BM_FirstQueryLoadsTheStoredEvent(benchmark::State& state) {
    RunningEvent event;
    for (auto _ : state) {
        game::MissionPursuitMgr fresh;
        benchmark::DoNotOptimize(fresh.GetStageCount());
    }
}
BENCHMARK(BM_FirstQueryLoadsTheStoredEvent);

void BM_LaterQueriesReadTheLoadedEvent(benchmark::State& state) {
    RunningEvent event;
    game::MissionPursuitMgr& mgr = game::MissionPursuitMgr::GetInstance();
    for (auto _ : state) benchmark::DoNotOptimize(mgr.GetStageCount() + mgr.GetTaskCount(K::WinStreak));
}
BENCHMARK(BM_LaterQueriesReadTheLoadedEvent);

}  // namespace

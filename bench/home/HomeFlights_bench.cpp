// The tokens a won level brings home, on the headless renderer:
//   BM_FullTokenArrival: one whole arrival on the home tab: nine flights of ten single tokens with
//     their "+10" labels (shields, lollipops, planes, space-mission and racing tokens, crowns, cups,
//     stars, and the win streak's one step), frame by frame until input is back. The time is the
//     whole arrival's; the counters give its frames and the mean time of one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/home/HomeBench.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIRoot.h"

namespace {

using game::LocalStore;
using game::PlayerData;
using game::PrefKey;

struct Cup : game::CupRaceMgr {
    bool IsActive() override { return true; }
};
struct Streak : game::WinStreakManager {
    bool IsActive() override { return true; }
};
struct Battle : game::TeamBattleMgr {
    bool IsActive() override { return true; }
};
struct Treasure : game::TeamTreasureMgr {
    bool IsActive() override { return true; }
};
template <class Base>
struct Race : Base {
    bool IsActive() override { return true; }
    bool IsEntryVisible() override { return true; }
};
struct Graduate : game::GraduateMgr {
    bool IsActive() override { return true; }
    bool IsAvailable() override { return true; }
};

constexpr int Gain = 10;

// Every counter ten above its before-value, the win streak one step up.
void PendTokens() {
    const struct {
        PrefKey key;
        int* before;
    } counters[] = {
        {PrefKey::TotalBattleCnt, &PlayerData::BattleCntBefore},
        {PrefKey::TotalTeamTreasureCnt, &PlayerData::TeamTreasureCntBefore},
        {PrefKey::SkyRaceCnt, &PlayerData::SkyRaceCntBefore},
        {PrefKey::SpaceMissionCnt, &PlayerData::SpaceMissionCntBefore},
        {PrefKey::RacingCnt, &PlayerData::RacingCntBefore},
        {PrefKey::RoundCompCnt, &PlayerData::RoundCompCntBefore},
        {PrefKey::CupCnt, &PlayerData::CupCntBefore},
        {PrefKey::CurStar, &PlayerData::StarBefore},
    };
    for (const auto& c : counters) {
        *c.before = 0;
        LocalStore::SetInt(c.key, Gain);
    }
    PlayerData::WinStreakStageBefore = 0;
    LocalStore::SetInt(PrefKey::WinStreakStage, 1);
}

void BM_FullTokenArrival(benchmark::State& state) {
    homebench::Installs installs;
    installs.Add<game::CupRaceMgr, Cup>();
    installs.Add<game::WinStreakManager, Streak>();
    installs.Add<game::TeamBattleMgr, Battle>();
    installs.Add<game::TeamTreasureMgr, Treasure>();
    installs.Add<game::SkyRaceMgr, Race<game::SkyRaceMgr>>();
    installs.Add<game::SpaceMissionMgr, Race<game::SpaceMissionMgr>>();
    installs.Add<game::RacingMgr, Race<game::RacingMgr>>();
    installs.Add<game::GraduateMgr, Graduate>();
    {
        homebench::HomeBench bench("trayfall_bench_home_flights");
        LocalStore::SetInt(PrefKey::CurLevel, 100);
        game::MainHomePage* home = bench.OpenHome();
        if (!home) {
            state.SkipWithError("the home tab did not open");
        } else {
            home->Refresh();
            long frames = 0;
            double seconds = 0;
            for (auto _ : state) {
                PendTokens();
                home->SeedTokenJitter(7);
                const auto start = std::chrono::steady_clock::now();
                home->StartCoroutine(home->PlayEntryTokenFlights());
                bench.Step();
                ++frames;
                // The arrival holds input from its first frame until 0.5 s after the last landing.
                while (game::UIRoot::GetInstance()->GetBlockCount() > 0 && frames < 100000) {
                    bench.Step();
                    ++frames;
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
            state.counters["frame_us"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0;
            benchmark::DoNotOptimize(PlayerData::BattleCntBefore);
            // A 60 Hz frame leaves 16.7 ms; the arrival shares it with the rest of the home screen.
            state.SetLabel("goal: frame_us <= 2000");
        }
    }
}
BENCHMARK(BM_FullTokenArrival)->Unit(benchmark::kMillisecond);

}  // namespace

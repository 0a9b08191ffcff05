// The cup race's own place as the home entry asks for it once a second: the group's rows of the
// race (50 members, read from the adapter's line cache on the first ask only), the own row
// refreshed from the store and re-sorted, and the first own row found.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/FormatComposite.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/CupRace.h"

namespace {

void BM_CupRaceMyRank(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_cup_rank";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / game::QuillmarkConfig::CachePath);
    {
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
        helper.SetUserId("bench-player");
        helper.SetGroupId(game::CupRaceMgr::GroupCategory, "bench-group");
        game::LocalStore::SetInt(game::PrefKey::CupCnt, 25);
        const int members = static_cast<int>(state.range(0));
        {
            std::ofstream cache(data / game::QuillmarkConfig::CachePath /
                                game::FormatComposite("{0}_{1}", game::QuillmarkConfig::GroupCacheFile, game::CupRaceMgr::GroupCategory));
            for (int i = 0; i < members - 1; ++i)
                cache << "member-" << i << "\n{\"Name\":\"Player " << i << "\",\"CupCnt\":" << (i * 7) % 60 << "}\n";
            cache << helper.UserIdMD5() << "\n{\"Name\":\"Me\",\"CupCnt\":25}\n";
        }
        game::CupRace cup;
        int rank = 0;
        for (auto _ : state) {
            rank = cup.GetMyRank();
            benchmark::DoNotOptimize(rank);
        }
        state.counters["rank"] = rank;
        game::QuillmarkHelper::DestroyInstance();
        game::LocalStore::Close();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CupRaceMyRank)->ArgName("members")->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

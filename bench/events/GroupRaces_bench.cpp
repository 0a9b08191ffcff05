// Costs of the group races' standings over a full-size group of 50 members: rebuilding the rows
// from the adapter's records (the home tab's open and every rank query: the fake racer's raise,
// the sort with parsed times, the places) and the claim check the home tab's entries ask on every
// refresh. Goal: well under a millisecond each, so that a refresh never costs a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/crypto/Md5.h"
#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/data/LocalStore.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/services/QuillmarkData.h"

namespace {

using game::LocalStore;
using game::PrefKey;

constexpr int Members = 50;

// A store with racing and the sky race running, the player in a group of 50 of each.
class FullGroups {
public:
    FullGroups() : data_(std::filesystem::temp_directory_path() / "trayfall_bench_group_races") {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        engine::DataFolder folder(data_);
        LocalStore::Init(folder);
        game::QuillmarkHelper::GetInstance().SetUserId("player-0");
        const std::string me = game::QuillmarkHelper::GetInstance().UserIdMD5();
        const engine::DateTime start = engine::DateTime::UtcNow().AddHours(-1);
        std::string racing, sky;
        for (int i = 0; i < Members; ++i) {
            const std::string id = i == 0 ? me : engine::Md5Hex("player-" + std::to_string(i));
            const std::string time = game::QuillmarkData::Dt2Str(start.AddSeconds(i * 7));
            racing += id + "\n{\"RacingCnt\":" + std::to_string(i % 5) + ",\"RacingTime\":\"" + time + "\"}\n";
            sky += id + "\n{\"SkyRaceCnt\":" + std::to_string(i % 15) + ",\"SkyRaceTime\":\"" + time + "\"}\n";
        }
        const std::string dir = std::string(game::QuillmarkConfig::CachePath) + "/" + game::QuillmarkConfig::GroupCacheFile;
        folder.WriteFileAtomic(dir + "_6", racing);
        folder.WriteFileAtomic(dir + "_2", sky);
        game::QuillmarkHelper::GetInstance().SetGroupId(6, "racing-group");
        game::QuillmarkHelper::GetInstance().SetGroupId(2, "sky-group");
        for (PrefKey state : {PrefKey::RacingActivityState, PrefKey::SkyRaceActivityState}) LocalStore::SetInt(state, 1);
        LocalStore::SetDateTime(PrefKey::RacingActivityEndTime, start.AddDays(1));
        LocalStore::SetDateTime(PrefKey::SkyRaceActivityEndTime, start.AddDays(3));
        LocalStore::SetInt(PrefKey::RacingCnt, 5);
        LocalStore::SetInt(PrefKey::SkyRaceCnt, 15);
        game::RacingMgr::Install(game::RacingMgr::Create());
        game::SkyRaceMgr::Install(game::SkyRaceMgr::Create());
    }
    ~FullGroups() {
        game::RacingMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::QuillmarkHelper::DestroyInstance();
        LocalStore::Close();
        std::filesystem::remove_all(data_);
    }

private:
    engine::Application app_;
    std::filesystem::path data_;
};

void BM_RacingRefreshRankRows(benchmark::State& state) {
    FullGroups groups;
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    for (auto _ : state) racing.RefreshRankRows();
    if (racing.GetRows().size() != Members) state.SkipWithError("the rows are not the group's");
    benchmark::DoNotOptimize(racing.GetMyRank());
}
BENCHMARK(BM_RacingRefreshRankRows);

void BM_SkyRaceRefreshRankRows(benchmark::State& state) {
    FullGroups groups;
    game::SkyRaceMgr& sky = game::SkyRaceMgr::GetInstance();
    for (auto _ : state) sky.RefreshRankRows();
    if (sky.GetRows().size() != Members) state.SkipWithError("the rows are not the group's");
    benchmark::DoNotOptimize(sky.GetMyRank());
}
BENCHMARK(BM_SkyRaceRefreshRankRows);

void BM_CanClaimAwards(benchmark::State& state) {
    FullGroups groups;
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    game::SkyRaceMgr& sky = game::SkyRaceMgr::GetInstance();
    racing.RefreshRankRows();
    sky.RefreshRankRows();
    for (auto _ : state) {
        benchmark::DoNotOptimize(racing.CanClaimAwards());
        benchmark::DoNotOptimize(sky.CanClaimAwards());
    }
}
BENCHMARK(BM_CanClaimAwards);

}  // namespace

// The leaderboards at start-up and on the rank page: the conversion of the four rank caches and
// the two cycle caches of 100 rows each that the adapter's Init reads back, and GetRank of a list
// of 101 rows (the own row refreshed, the list sorted). The goal is printed beside the figures.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/backend/BenchDataFolder.h"
#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkHelper.h"

namespace {

// A fresh data folder with the six caches of 100 rows, and the local store open on it.
class CacheFolder : public BenchDataFolder {
public:
    CacheFolder() : BenchDataFolder("trayfall-ranks-bench") {
        engine::Json players = {{"Rank", engine::Json::array()}};
        engine::Json teams = {{"Rank", engine::Json::array()}};
        engine::Json cycle = {{"Caetgory", 1}, {"GlobalRankList", engine::Json::array()},
                              {"GlobalMyData", {{"Index", 57}, {"Data", ""}}}, {"LocalRankList", engine::Json::array()},
                              {"LocalMyData", {{"Index", 150}, {"Data", R"({"md5UserId":"me","score":1})"}}},
                              {"MasterDataList", engine::Json::array()}};
        for (int i = 0; i < 100; ++i) {
            const std::string id = "player" + std::to_string(i);
            const engine::Json data = {{"Name", "Player " + std::to_string(i)}, {"CurLevel", 1000 - i},
                                       {"PortraitId", i % 12}, {"RoundCompCnt", 3 * i}, {"GoldPortrait", "3/5/2024 1:07:09 PM"}};
            players["Rank"].push_back({{"encryptUserId", id}, {"topData", engine::JsonDump(data)}, {"teamId", "t1"},
                                       {"teamName", "Tigers"}});
            teams["Rank"].push_back({{"id", "t" + std::to_string(i)}, {"name", "Team"}, {"logo", "3"},
                                     {"curMemberCount", 20}, {"maxMemberCount", 30}, {"score", 5000 - i}});
            const std::string row = engine::JsonDump(engine::Json{{"md5UserId", id}, {"score", 900 - i}, {"userData", data},
                                                                  {"teamId", "t1"}, {"teamName", "Tigers"}});
            cycle["GlobalRankList"].push_back(row);
            cycle["LocalRankList"].push_back(row);
        }
        for (const char* name : {"RankCache_Global", "RankCache_Local"}) WriteCache(name, engine::JsonDump(players));
        for (const char* name : {"RankCache_Team", "RankCache_TeamLocal"}) WriteCache(name, engine::JsonDump(teams));
        for (const char* name : {"CycleRankCache_Player", "CycleRankCache_Team"}) WriteCache(name, engine::JsonDump(cycle));
        Open();
    }
};

void BM_StartUpConversion(benchmark::State& state) {
    CacheFolder folder;
    for (auto _ : state) {
        game::QuillmarkHelper adapter;
        adapter.Init();
        benchmark::DoNotOptimize(adapter.GetRank(game::QuillmarkDefine::RankType::Global));
    }
    // Init runs before the first screen: the six caches must not delay it noticeably.
    state.SetLabel("goal <= 20 ms for Init with six caches of 100 rows");
}
BENCHMARK(BM_StartUpConversion)->Unit(benchmark::kMillisecond);

void BM_GetRank101(benchmark::State& state) {
    CacheFolder folder;
    game::QuillmarkHelper adapter;
    adapter.Init();
    const auto* rows = adapter.GetRank(game::QuillmarkDefine::RankType::Global);
    if (!rows || rows->size() != 101) state.SkipWithError("the list does not hold 101 rows");
    for (auto _ : state) benchmark::DoNotOptimize(adapter.GetRank(game::QuillmarkDefine::RankType::Global));
    // The rank page asks on every refresh: well within a frame.
    state.SetLabel("goal <= 1 ms a call");
}
BENCHMARK(BM_GetRank101)->Unit(benchmark::kMicrosecond);

}  // namespace

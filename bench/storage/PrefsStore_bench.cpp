#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace {

// 1,000 writes then one Save: the cost of a large batch of player-data changes reaching disk.
void BM_PrefsThousandWritesAndSave(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "trayfall-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("player.item." + std::to_string(i));
    {
        engine::DataFolder folder(dir);
        engine::PrefsStore store(folder);
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < 1000; ++i) {
                if (i % 2 == 0) store.SetInt(keys[i], round + i);
                else store.SetString(keys[i], std::to_string(round * i));
            }
            if (!store.Save()) state.SkipWithError("Save failed");
        }
        state.SetItemsProcessed(state.iterations() * 1000);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsThousandWritesAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

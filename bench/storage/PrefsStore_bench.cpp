#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace {

// A store in a fresh temporary folder, removed with it.
class BenchFolder {
public:
    BenchFolder() : path_((std::filesystem::temp_directory_path() / "trayfall-bench-XXXXXX").string()) {
        if (!mkdtemp(path_.data())) path_.clear();
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool Ok() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("player.item." + std::to_string(i));
    return keys;
}

// Every key changed, then one Save: the dearest single write of a store this size (ints and
// texts alternating, as the player's values are).
void BM_PrefsWriteWholeStore(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchFolder dir;
    if (!dir.Ok()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::vector<std::string> keys = Keys(count);
    engine::DataFolder folder(dir.Path());
    engine::PrefsStore store(folder);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) store.SetInt(keys[i], round + i);
            else store.SetString(keys[i], std::to_string(round * i) + ",12,7,3");
        }
        if (!store.Save()) state.SkipWithError("Save failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PrefsWriteWholeStore)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The usual frame's write: a store of 300 keys of which a handful changed (a spend, a grant).
void BM_PrefsWriteFewOfStore(benchmark::State& state) {
    constexpr int Count = 300;
    BenchFolder dir;
    if (!dir.Ok()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::vector<std::string> keys = Keys(Count);
    engine::DataFolder folder(dir.Path());
    engine::PrefsStore store(folder);
    for (int i = 0; i < Count; ++i) store.SetInt(keys[i], i);
    store.Save();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 5; ++i) store.SetInt(keys[(round * 7 + i * 31) % Count], round);
        if (!store.Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PrefsWriteFewOfStore)->Unit(benchmark::kMicrosecond);

}  // namespace

// The bad-word check a name gets before it is accepted: one name against a list of 2,000 words,
// with the game's arguments (any gap of one character, first hit, no trim, mask "*"). The goal is
// printed beside the figures.
#include <string>

#include <benchmark/benchmark.h>

#include "game/backend/adapter/BadWordFilter.h"

namespace {

// 2,000 words of five to nine letters, none of which the names below hold.
std::string WordList() {
    std::string list;
    for (int i = 0; i < 2000; ++i) {
        std::string word;
        for (int n = i; word.size() < 5 || n > 0; n /= 7) word += static_cast<char>('q' + n % 7);
        list += word + (i % 2 ? "\n" : ",");
    }
    return list;
}

void BM_NameCheck(benchmark::State& state, const char* name) {
    game::BadWordFilter::GetInstance().UseList(WordList());
    std::string result;
    for (auto _ : state) {
        bool refused = game::BadWordFilter::FilterBadWords(name, result, 1, true, false, "*");
        benchmark::DoNotOptimize(refused);
    }
    // A check runs on the confirm button's press: it must not cost a frame.
    state.SetLabel("goal <= 1 ms a check");
}

BENCHMARK_CAPTURE(BM_NameCheck, ShortName, "Ann Lee");
BENCHMARK_CAPTURE(BM_NameCheck, LongName, "Abcdefghijk");

}  // namespace

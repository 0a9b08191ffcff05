// The team feed: a reply's 100 messages merged into a feed of 100 (half of them held, half new,
// so half of the feed goes) with the cache write that follows, the cache write alone, and the
// once-a-second expiry pass over a feed of 100 where nothing has ended. The goal is printed
// beside the figures.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/backend/BenchDataFolder.h"
#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameLog.h"

namespace {

class FeedAdapter : public game::QuillmarkHelper {
public:
    using QuillmarkBase::_onGetTeamMsg;
    using QuillmarkBase::_removeExpiredMsg;
    using QuillmarkBase::_saveTeamMsgData;
    using QuillmarkBase::_strategyIdDict;
    using QuillmarkBase::_teamMsgList;
};

// 100 messages of every kind the feed shows, ids first..first+99, the newer the higher the id.
std::vector<Quillmark::entry::TeamMsg> Messages(int first) {
    const std::string param = R"({"PortraitId":3,"GoldEndTIme":1767225600000,"IsGoldHelp":false,"WelfareId":"w1"})";
    std::vector<Quillmark::entry::TeamMsg> list;
    for (int i = first; i < first + 100; ++i) {
        Quillmark::entry::TeamMsg m;
        m.id = "msg-" + std::to_string(i);
        m.md5SenderId = "sender-" + std::to_string(i % 30);
        m.senderNickname = "Player " + std::to_string(i % 30);
        m.createTime = 1767225600000 + i * 1000;
        switch (i % 4) {
            case 0:
                m.category = 5;
                m.content = engine::JsonDump(engine::Json{{"chatContent", "see you at level " + std::to_string(i)}, {"param", param}});
                break;
            case 1:
                m.category = 4;
                m.content = engine::JsonDump(engine::Json{{"sumProgress", 5}, {"curProgress", {"a", "b"}}, {"param", param}});
                break;
            case 2:
                m.category = 8;
                m.content = engine::JsonDump(engine::Json{{"curProgress", {"a"}}, {"param", param}, {"strategyId", "s1"},
                                                          {"index", 0}, {"endTime", 4102444800000}});
                break;
            default:
                m.category = 1;
                m.content = "{}";
        }
        list.push_back(std::move(m));
    }
    return list;
}

struct Feed {
    Feed() : folder("trayfall-teammsg-bench") {
        folder.Open();
        game::GameLog::SetEnabled(false);
        adapter.Init();
        FeedAdapter::_strategyIdDict["w1"] = "s1";
        adapter._onGetTeamMsg(std::string("digest-a"), &older, false);
    }
    BenchDataFolder folder;
    FeedAdapter adapter;
    std::vector<Quillmark::entry::TeamMsg> older = Messages(0);
    std::vector<Quillmark::entry::TeamMsg> newer = Messages(50);
};

void BM_Merge100Into100(benchmark::State& state) {
    Feed feed;
    bool flip = false;
    for (auto _ : state) {
        // Each merge finds the other list's 100 in the feed: 50 replaced, 50 dropped, 50 new.
        flip = !flip;
        feed.adapter._onGetTeamMsg(std::string(flip ? "digest-b" : "digest-a"), flip ? &feed.newer : &feed.older, false);
        benchmark::DoNotOptimize(feed.adapter._teamMsgList.data());
    }
    if (feed.adapter._teamMsgList.size() != 100) state.SkipWithError("the feed does not hold 100 messages");
    // A reply arrives after a tap on the team page: the merge and its write must fit in a frame.
    state.SetLabel("goal <= 8 ms for the merge and the cache write");
}
BENCHMARK(BM_Merge100Into100)->Unit(benchmark::kMillisecond);

void BM_WriteCache100(benchmark::State& state) {
    Feed feed;
    for (auto _ : state) feed.adapter._saveTeamMsgData();
    state.SetLabel("goal <= 4 ms a write");
}
BENCHMARK(BM_WriteCache100)->Unit(benchmark::kMillisecond);

void BM_ExpiryTick100(benchmark::State& state) {
    Feed feed;
    for (auto _ : state) {
        feed.adapter._removeExpiredMsg();
        benchmark::DoNotOptimize(feed.adapter._teamMsgList.size());
    }
    if (feed.adapter._teamMsgList.size() != 100) state.SkipWithError("a welfare ended");
    // Once a second on the main thread, whatever screen shows.
    state.SetLabel("goal <= 20 us a pass");
}
BENCHMARK(BM_ExpiryTick100)->Unit(benchmark::kMicrosecond);

}  // namespace

// The backend client's two hot paths: reading a launch reply (four boards of 100 rows and a
// mailbox of 50 mails) into its record, and writing a save body of the 37 published fields.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/msgpack/MsgPackWriter.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/AccountRequests.h"
#include "game/backend/sdk/response/AccountResponses.h"

namespace {

// Both benchmarks call this before their timed loop, so the set-up stays out of the figures. The
// library may call a benchmark function several times while it settles on an iteration count, so
// this can run more than once in a process.
void InitSdk() {
    Quillmark::QuillmarkSdk::SetLogStatus(false);
    auto config = std::make_shared<Quillmark::SdkConfig>();
    config->hostName = "127.0.0.1";
    config->projectId = "Marrowfield";
    config->platformId = 2;
    Quillmark::QuillmarkSdk::Init(config);
}

std::vector<std::uint8_t> LaunchReply() {
    engine::MsgPackWriter w;
    w.WriteArrayHeader(2);
    w.WriteFixedInt32(200);
    w.WriteMapHeader(2);
    w.WriteFixedInt32(2);
    w.WriteFixedInt32(300);
    w.WriteMapHeader(4);
    const std::string row =
        R"({"PortraitId":3,"Name":"Player_a1b2","CurLevel":120,"Star":300,"RoundCompCnt":4,"TeamId":"",)"
        R"("TeamName":"","weeklyHelps":0,"GoldPortrait":"1/1/0001 12:00:00 AM"})";
    // An array or map header only announces a count. The four categories must match the map header
    // above, and the loop bound must match the 100 given for each board.
    for (int category : {1, 2, 4, 5}) {
        w.WriteFixedInt32(category);
        w.WriteArrayHeader(100);
        for (int i = 0; i < 100; ++i) {
            // Rows come in two shapes: categories 4 and 5 have six fields, three strings and three
            // numbers; categories 1 and 2 have four strings, the last of them JSON text packed as
            // a string, not as a nested map.
            if (category >= 4) {
                w.WriteArrayHeader(6);
                w.WriteString("team-" + std::to_string(i));
                w.WriteString("Tigers " + std::to_string(i));
                w.WriteString("logo_3");
                w.WriteFixedInt32(12);
                w.WriteFixedInt32(30);
                w.WriteFixedInt32(1000 - i);
            } else {
                w.WriteArrayHeader(4);
                w.WriteString("5d41402abc4b2a76b9719d911017c592");
                w.WriteString("Tigers");
                w.WriteString("team-1");
                w.WriteString(row);
            }
        }
    }
    w.WriteFixedInt32(3);
    w.WriteArrayHeader(50);
    for (int i = 0; i < 50; ++i) {
        w.WriteArrayHeader(5);
        w.WriteString("mail-" + std::to_string(i));
        w.WriteFixedInt32(6);
        w.WriteString(R"({"nickname":"Ann"})");
        w.WriteFixedInt32(0);
        // The value does not fit in 32 bits, hence the 64-bit write; adding i gives each mail a
        // different one.
        w.WriteFixedInt64(1736337600000 + i);
    }
    return w.Take();
}

void BM_ReadLaunchReply(benchmark::State& state) {
    InitSdk();
    const std::vector<std::uint8_t> reply = LaunchReply();
    for (auto _ : state) {
        // Record and reader are made anew for each pass, so their construction is part of the
        // measured time, while the reply is built once outside it.
        Quillmark::response::Res_Launch record;
        Quillmark::config::SdkReader reader(reply);
        record.Deserialize(reader);
        // A read that stopped early would look fast, so a failed one marks the run as an error.
        if (!reader.Ok()) state.SkipWithError(reader.Error().c_str());
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}
BENCHMARK(BM_ReadLaunchReply)->Unit(benchmark::kMicrosecond);

void BM_WriteSaveBody(benchmark::State& state) {
    InitSdk();
    std::string members;
    for (int i = 0; i < 37; ++i) {
        if (i) members += ',';
        // Every third field is a date string, the others numbers: i = 0 gives "Field0":"12/31/2024
        // 11:59:59 PM", i = 1 gives ,"Field1":1000. That makes 13 dates and 24 numbers.
        members += "\"Field" + std::to_string(i) + "\":" + (i % 3 ? std::to_string(i * 1000) : "\"12/31/2024 11:59:59 PM\"");
    }
    Quillmark::request::Req_UserSaveData request;
    request.userId = "0123456789abcdef0123456789abcdef";
    request.data = "{\"userData\":{" + members + "}}";
    for (auto _ : state) {
        // A new writer for each pass keeps one body from following another in the same output.
        Quillmark::config::SdkWriter writer;
        request.Serialize(writer);
        benchmark::DoNotOptimize(writer.Take());
    }
}
BENCHMARK(BM_WriteSaveBody)->Unit(benchmark::kMicrosecond);

}  // namespace

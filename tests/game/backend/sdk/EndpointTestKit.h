// Helpers of the endpoint tests: a client set up against an in-process local backend, a reader
// of request bodies into a short text that shows every value with its wire width, and replies
// built by hand for the cases no sound server sends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/msgpack/MsgPackReader.h"
#include "engine/msgpack/MsgPackWriter.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "server/LocalServer.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"

namespace sdktest {

using Bytes = std::vector<std::uint8_t>;

// A body as "s:text i32:5 i64:9 [i32:4] []": str, the int forms by width, arrays, nil "nil".
inline std::string Describe(const Bytes& body) {
    engine::MsgPackReader r(std::span<const std::uint8_t>(body.data(), body.size()));
    std::string out;
    std::function<void()> one = [&] {
        size_t at = r.Position();
        switch (r.PeekType()) {
            case engine::MsgPackType::String: out += "s:" + r.ReadString(); break;
            case engine::MsgPackType::Int: {
                std::uint8_t lead = body[at];
                std::int64_t v = r.ReadInt<std::int64_t>();
                out += (lead == 0xd2 ? "i32:" : lead == 0xd3 ? "i64:" : "int:") + std::to_string(v);
                break;
            }
            case engine::MsgPackType::Nil: r.ReadNil(); out += "nil"; break;
            case engine::MsgPackType::Array: {
                std::uint32_t n = r.ReadArrayHeader();
                out += "[";
                for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
                    if (i) out += " ";
                    one();
                }
                out += "]";
                break;
            }
            default: out += "?"; r.Skip(); break;
        }
    };
    while (r.Ok() && r.Remaining() > 0) {
        if (!out.empty()) out += " ";
        one();
    }
    return out;
}

inline Bytes Body(const Quillmark::config::ICustomSerialize& request) {
    Quillmark::config::SdkWriter writer;
    request.Serialize(writer);
    return writer.Take();
}

inline Bytes Reply(const std::function<void(engine::MsgPackWriter&)>& build) {
    engine::MsgPackWriter w;
    build(w);
    return w.Take();
}

// A leaderboard player row as the backend writes it, of a player in the team "team name" ("team id").
inline void WritePlayerRow(engine::MsgPackWriter& w, const std::string& id, const std::string& data = "{}") {
    w.WriteArrayHeader(4);
    w.WriteString(id);
    w.WriteString("team name");
    w.WriteString("team id");
    w.WriteString(data);
}

// A leaderboard team row: "Tigers", 3 of 30 members, score 77.
inline void WriteTeamRow(engine::MsgPackWriter& w, const std::string& id) {
    w.WriteArrayHeader(6);
    w.WriteString(id);
    w.WriteString("Tigers");
    w.WriteString("logo");
    w.WriteInt(3);
    w.WriteInt(30);
    w.WriteInt(77);
}

// Reads bytes into a new record; false when they do not read.
template <class T>
bool ReadReply(const Bytes& bytes, T& record) {
    Quillmark::config::SdkReader reader(bytes);
    record.Deserialize(reader);
    return reader.Ok();
}

// A client initialised against a fresh local backend on a free loopback port.
class LocalBackendFixture {
public:
    LocalBackendFixture() {
        Quillmark::QuillmarkSdk::ResetForTests();
        local.Backend().SetNow(kWednesdayNoon);
        config = LoopbackConfig(local.Start());
        config->country = "de";
        Quillmark::QuillmarkSdk::Init(config);
    }
    ~LocalBackendFixture() {
        Quillmark::HttpTools::CloseConnections();
        local.Stop();
        Quillmark::QuillmarkSdk::ResetForTests();
    }

    // The finished task's record (null when it ended with none); fails the test if it never ends.
    template <class Task>
    auto Await(const Task& task) {
        bool done = StepUntilDone(app, task);
        EXPECT_TRUE(done) << "the operation did not complete";
        return done ? task->Record() : nullptr;
    }

    // A device login's user id (empty when it failed).
    std::string DeviceUser(const std::string& uid) {
        auto login = Await(Quillmark::QuillmarkSdk::UserUidLogin(uid, std::string("deviceId")));
        if (!login || !login->serverUserInfo || !login->serverUserInfo->userId) return {};
        return *login->serverUserInfo->userId;
    }

    // Wednesday 2025-01-08 12:00 UTC.
    static constexpr std::int64_t kWednesdayNoon = 1736337600000;

    testkit::TempDir dir;
    testkit::TestApp app;
    server::LocalServer local{{dir / "backend.db"}};
    std::shared_ptr<Quillmark::SdkConfig> config;
};

}  // namespace sdktest

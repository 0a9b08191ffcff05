// A fixture for the client's operations against the local backend: a headless app, the server on
// a free loopback port, the SDK configured for it and its log lines collected. Also builds reply
// bytes for the readers that no sound server would send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/crypto/Md5.h"
#include "engine/msgpack/MsgPackWriter.h"
#include "server/LocalServer.h"
#include "tests/game/backend/sdk/SdkTestRecords.h"

namespace sdktest {

using Bytes = std::vector<std::uint8_t>;

// The bytes `fill` writes.
template <class Fill>
Bytes Pack(Fill fill) {
    engine::MsgPackWriter writer;
    fill(writer);
    return writer.Take();
}

// A record read from reply bytes, or null when the reply cannot be read as one.
template <class T>
std::shared_ptr<T> ReadReply(const Bytes& bytes) {
    auto record = std::make_shared<T>();
    Quillmark::config::SdkReader reader(bytes);
    record->Deserialize(reader);
    return reader.Ok() ? record : nullptr;
}

class ServerSdkTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kThursdayNoon = 1736424000000;  // 2025-01-09 12:00 UTC

    void SetUp() override {
        Quillmark::QuillmarkSdk::ResetForTests();
        port_ = local_.Start();
        local_.Backend().SetNow(kThursdayNoon);
        Quillmark::QuillmarkSdk::Init(LoopbackConfig(port_));
        Quillmark::QuillmarkSdk::RegisterLogEventHandleFunc([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
        ClearLog();
    }
    void TearDown() override { Quillmark::QuillmarkSdk::ResetForTests(); }

    // Steps frames until the operation completes; its record (null for none or an error).
    template <class T>
    std::shared_ptr<T> Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        EXPECT_TRUE(StepUntilDone(app_, task));
        EXPECT_FALSE(task->Failed()) << task->Error();
        return task->Record();
    }

    std::string AddPlayer(const std::string& name, int level) {
        return local_.Backend().AddUser(
            {.Uid = "device-" + name, .Country = "DE", .Record = {{"Name", name}, {"CurLevel", level}}});
    }
    static std::string Md5(const std::string& userId) { return engine::Md5Hex(userId); }

    std::vector<std::string> Log() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void ClearLog() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    bool Logged(const std::string& fragment) {
        for (const auto& line : Log())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    testkit::TempDir dir_;
    testkit::TestApp app_;
    server::LocalServer local_{{dir_ / "backend.db"}};
    int port_ = 0;

private:
    std::mutex mutex_;  // archive transfers log from the HTTP worker
    std::vector<std::string> lines_;
};

}  // namespace sdktest

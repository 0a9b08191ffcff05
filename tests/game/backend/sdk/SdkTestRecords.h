// Records and helpers shared by the client library's tests: a request whose body exercises every
// value form, a reply record with a payload and one with only its code, and a loopback handler
// whose answers a test scripts.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/msgpack/MsgPackWriter.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "tests/testkit/TestApp.h"

namespace sdktest {

using Quillmark::Text;

struct Req_Sample : Quillmark::config::ICustomSerialize {
    Text name = std::string("n");
    std::int32_t small = 2;
    std::int64_t big = 1;
    std::vector<std::pair<std::int32_t, std::string>> pairs;
    void Serialize(Quillmark::config::SdkWriter& w) const override {
        w.Begin("Req_Sample");
        w.WriteText(name, "name");
        w.WriteInt32(small);
        w.WriteInt64(big);
        w.WriteInt32TextPairs(pairs);
    }
};

// code; on 200: count (int32), name (text), then a section map whose key 1 holds `time`.
struct Res_Sample : Quillmark::config::ICustomDeserialize {
    std::int32_t code = 0;
    Text name;
    std::int32_t count = 0;
    std::int64_t time = 0;
    bool payloadRead = false;
    void Deserialize(Quillmark::config::SdkReader& r) override {
        r.Begin("Res_Sample");
        // A false return ends the read here: payloadRead stays false, and name, count and time
        // keep their defaults, so a test can tell a reply with only its code from one whose
        // payload was read.
        if (!r.ReadHead(code)) return;
        payloadRead = true;
        count = r.ReadInt32();
        name = r.ReadText();
        std::uint32_t sections = r.ReadMapHeader();
        // The count comes from the reply itself, so the Ok() test ends the loop as soon as a read
        // has failed instead of running through a false count.
        for (std::uint32_t i = 0; i < sections && r.Ok(); ++i) {
            // Every key's value has to be consumed, wanted or not; otherwise the next key would be
            // read from the middle of the previous value.
            if (r.ReadInt32() == 1) time = r.ReadInt64();
            else r.Skip();
        }
    }
};

struct Res_CodeOnly : Quillmark::config::ICustomDeserialize {
    std::int32_t code = 0;
    void Deserialize(Quillmark::config::SdkReader& r) override {
        r.Begin("Res_CodeOnly");
        r.ReadCode(code);
    }
};

// Encode serves both directions: here it scrambles a reply, and LoopbackHandler applies it again
// to recover a request's body.
inline std::string Scrambled(const std::vector<std::uint8_t>& bytes) {
    auto out = Quillmark::HttpTools::Encode(bytes);
    return std::string(out.begin(), out.end());
}

// A loopback HTTP server that answers every POST with what the test set for its path.
class LoopbackHandler {
public:
    struct Reply {
        int status = 200;
        std::string body;  // already scrambled
        std::chrono::milliseconds delay{0};
    };
    struct Seen {
        std::string path;
        std::string contentType;
        std::vector<std::uint8_t> body;  // unscrambled
    };

    LoopbackHandler() {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Reply answer;
            {
                // The lock covers only the copy of the answer and the record of the request. It is
                // released before the sleep, so a delayed reply does not hold up Answer,
                // SeenRequests or other requests.
                std::lock_guard lock(mutex_);
                std::vector<std::uint8_t> raw(req.body.begin(), req.body.end());
                seen_.push_back({req.path, req.get_header_value("Content-Type"), Quillmark::HttpTools::Encode(raw)});
                // A path without a scripted answer gets the default Reply: status 200 and an empty
                // body, without delay.
                if (auto it = answers_.find(req.path); it != answers_.end()) answer = it->second;
            }
            if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
            res.status = answer.status;
            res.set_content(answer.body, "application/x-msgpack");
        });
        // Each connection serves one request, so no idle kept-alive connection occupies a worker
        // thread.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so port_ is set by then. The constructor
        // then waits until the server runs, so a short test cannot reach stop() before listening
        // has begun.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHandler() {
        server_.stop();
        thread_.join();
    }

    int Port() const { return port_; }
    void Answer(const std::string& path, Reply answer) {
        // The answer stays in force for all later requests to the path until another call replaces
        // it.
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> answers_;
    std::vector<Seen> seen_;
};

// The expected bodies in the endpoint tests repeat these values, such as "Marrowfield", 2, 1,
// "1.2" and "en", so a change here has to be made there too.
inline std::shared_ptr<Quillmark::SdkConfig> LoopbackConfig(int port) {
    auto config = std::make_shared<Quillmark::SdkConfig>();
    config->hostName = "127.0.0.1";
    config->port = port;
    config->requestProtocol = "http://";
    config->projectId = "Marrowfield";
    config->version = "1.2";
    config->platformId = 2;
    config->channelId = 1;
    config->userCategory = "A";
    config->language = "en";
    return config;
}

// Steps frames until the operation is done or ten seconds of real time pass.
template <class Task>
bool StepUntilDone(testkit::TestApp& app, const Task& task) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task->IsDone() && std::chrono::steady_clock::now() < until) {
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a task that completed in the very last step still counts as done.
    return task->IsDone();
}

}  // namespace sdktest

// LocalServer: the local backend on loopback HTTP. POST /quillmarkServer/v<N>/<action> carries a
// body scrambled with the client's byte and gets a scrambled [code, payload...] back; the archive
// upload (multipart) and download (JSON) travel unscrambled.
//
// Tests start it in-process on a free port:
//     server::LocalServer local({.Database = dir / "backend.db"});
//     int port = local.Start();                 // 0 binds a free port
//     local.Backend().SetNow(ms);               // the clock
//     local.Backend().AddUser({...});           // seeds; see Backend.h
//     local.ScriptNextReply("v2/userSaveData", {.Code = 2010});
//     local.LastBody("v2/joinTeam");            // what the client sent, unscrambled
// Plain http, so it listens only on a loopback address.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/Backend.h"

namespace httplib {
struct Response;
}

namespace server {

class ConnectionServer;

class LocalServer {
public:
    struct Options {
        std::filesystem::path Database;
        std::string Host = "127.0.0.1";  // must be a loopback address
        int Port = 0;                    // 0: any free port
        // Requests read, run and answered at once; the others wait their turn. The game's own
        // backend serves one player and needs few.
        std::size_t Workers = 32;
    };
    // What the next request of one action gets instead of its normal answer.
    struct Script {
        std::int32_t Code = 0;  // nonzero: answered [Code, nil] without running the action
        std::chrono::milliseconds Delay{0};  // waited before answering (at most 30 s)
        bool Drop = false;  // the connection is closed without an answer
        // The action runs (its changes are kept), then the connection is closed without its
        // answer: a reply lost on the way back.
        bool LoseReply = false;
        // Set: answered with exactly this status, these headers and this body (scrambled on the
        // MessagePack routes), without running the action; for replies no sound server sends.
        std::optional<std::string> Body{};
        int Status = 200;
        std::vector<std::pair<std::string, std::string>> Headers{};
    };

    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds and serves on a thread of its own; returns the bound port. Throws when the host is not
    // loopback or the port cannot be bound.
    int Start();
    void Stop();
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/quillmarkServer/"
    std::string Url() const;

    server::Backend& Backend() { return backend_; }
    void ScriptNextReply(const std::string& action, Script script);

    // What arrived: requests of every route so far, and the last unscrambled bodies of an action
    // ("v2/joinTeam"; the archive routes keep none), the newest last, at most `KeptBodies`.
    static constexpr std::size_t KeptBodies = 8;
    int RequestCount() const { return requests_.load(); }
    std::optional<std::vector<std::uint8_t>> LastBody(const std::string& action) const;
    std::vector<std::vector<std::uint8_t>> RecentBodies(const std::string& action) const;

    static bool IsLoopbackHost(const std::string& host);

private:
    std::optional<Script> TakeScript(const std::string& action);
    // Answers the request from the action's script, if it has one; true when it did.
    // A script that loses the reply only sets `loseReply` and lets the action run.
    bool AnswerScripted(const std::string& action, httplib::Response& res, bool scramble, bool* loseReply = nullptr);

    Options options_;
    server::Backend backend_;
    std::unique_ptr<ConnectionServer> http_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex scriptMutex_;  // guards scripts_ and lastBodies_
    std::map<std::string, Script> scripts_;
    std::map<std::string, std::deque<std::vector<std::uint8_t>>> lastBodies_;
    std::atomic<int> requests_{0};
};

}  // namespace server

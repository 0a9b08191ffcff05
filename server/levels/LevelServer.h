// LevelServer: the level-file server of the developer tools, on loopback HTTP. It keeps the level
// files of one folder on disk and speaks what the game's level client sends:
//
//   GET  /<folder>/<name>   the file <name> of the root folder (404 when it is absent)
//   POST /upload            multipart: "dirName" = <folder>, "file" = the bytes, named <name>
//
// <folder> is the project's level folder ("Marrowfield/Levels" unless configured); <name> is a
// level file name, "12.bytes" or "12_2.bytes", and nothing else. Any other folder, a name with
// a path in it (plain or percent-encoded), an absolute name or a body over 1 MiB is refused with
// 4xx and nothing is written. An upload is written beside its target and renamed into place.
//
// Tests start it in-process on a free port:
//     server::LevelServer levels({.Root = dir});
//     int port = levels.Start();            // 0 binds a free port
//     levels.Url();                         // "http://127.0.0.1:<port>"
// Plain http without any sign-in, so it listens only on a loopback address.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class LevelServer {
public:
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    struct Options {
        std::filesystem::path Root;            // the level files; created when missing
        std::string Folder = "Marrowfield/Levels";  // the only folder it serves and stores
        std::string Host = "127.0.0.1";        // must be a loopback address
        int Port = 0;                          // 0: any free port
    };

    explicit LevelServer(Options options);
    ~LevelServer();
    LevelServer(const LevelServer&) = delete;
    LevelServer& operator=(const LevelServer&) = delete;

    // Binds and serves on a thread of its own; returns the bound port. Throws when the host is not
    // loopback, the root cannot be made or the port cannot be bound.
    int Start();
    void Stop();
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>", the base the level client's addresses are made from.
    std::string Url() const;

    // Requests of every route so far, and how many uploads were stored.
    int RequestCount() const { return requests_.load(); }
    int StoredCount() const { return stored_.load(); }

    // "12.bytes" or "12_3.bytes": digits, optionally "_" and digits, then ".bytes".
    static bool IsLevelFileName(std::string_view name);

private:
    Options options_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<int> stored_{0};
};

}  // namespace server

// ConnectionServer: httplib's server with connections that hold a worker only while a request is
// being read, run and answered. httplib alone keeps a pool thread on a connection from its first
// byte to its close, also while a keep-alive connection waits for its next request, so idle
// players (or connections that never send anything) use up the pool and the rest queue.
//
// Here every accepted connection, and every keep-alive connection after its answer, waits in one
// epoll set on a thread of its own. A connection goes to the pool only once the whole head of its
// next request has arrived (or more than a head may hold), so a silent connection or one that
// sends its head a byte at a time costs no worker. Time-outs:
//   - a new connection, or one that has begun its next head, must complete the head within
//     `Head`;
//   - a kept-alive connection with nothing sent is closed after `Idle`;
//   - a request being served must be read and answered within `Request` from its head, each
//     read waiting at most `Read` and each write at most `Write`;
//   - at most `MaxWaiting` connections wait at once: past it the one nearest its time-out closes.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

class ConnectionServer : public httplib::Server {
public:
    struct Limits {
        std::chrono::milliseconds Head{5000};
        std::chrono::milliseconds Idle{10000};
        std::chrono::milliseconds Request{10000};
        std::chrono::milliseconds Read{5000};
        std::chrono::milliseconds Write{5000};
        std::size_t Workers = 32;
        std::size_t MaxWaiting = 2048;
        std::size_t MaxRequestsPerConnection = 1000;
    };

    explicit ConnectionServer(Limits limits);
    ~ConnectionServer() override;
    ConnectionServer(const ConnectionServer&) = delete;
    ConnectionServer& operator=(const ConnectionServer&) = delete;

    // Stops listening, closes every waiting connection and lets the requests being served end.
    void Shutdown();

    // Connections waiting for their next request (for tests).
    std::size_t WaitingCount() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        Clock::time_point Deadline;
        std::size_t Served = 0;
        bool HeadBegun = false;
    };

    // httplib hands every accepted connection to its task queue with this; here it only waits.
    bool process_and_close_socket(socket_t sock) override;

    void Wait(int fd, std::size_t served, bool fresh);
    void Serve(int fd, std::size_t served);
    void Watch();
    // Looks at what has arrived: a whole head goes on to a worker, a closed connection is closed.
    void LookLocked(int fd);
    void SweepLocked();
    void CloseLocked(int fd);
    static void CloseSocket(int fd);

    Limits limits_;
    int epoll_ = -1;
    int wake_ = -1;
    httplib::TaskQueue* pool_ = nullptr;
    mutable std::mutex mutex_;  // guards waiting_, stopping_ and pool_
    std::unordered_map<int, Waiting> waiting_;
    bool stopping_ = false;
    std::vector<char> peek_;
    std::thread watcher_;
};

}  // namespace server
